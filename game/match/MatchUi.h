#pragma once
// Small pieces every match control shares: wiring a click to a behaviour's action, writing a
// label and showing or hiding a panel, each doing nothing when its link is empty.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td {

// Calls self.action() on every click of `button`. The listener holds a Ref, so a click that
// arrives after the behaviour is gone does nothing.
template <class T>
void ListenClick(Button* button, T& self, void (T::*action)()) {
  if (!button) return;
  Ref<T> ref(&self);
  button->AddListener([ref, action] {
    if (T* t = ref.get()) (t->*action)();
  });
}

// A control takes the button on its own object (the configured one when it has none) and
// registers its action on it.
template <class T>
void TakeOwnButton(Ref<Button>& button, T& self, void (T::*action)()) {
  if (Button* own = self.template GetComponent<Button>()) button = own;
  ListenClick(button.get(), self, action);
}

inline void SetLabel(const Ref<Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

inline void SetShown(const Ref<Object>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace td
