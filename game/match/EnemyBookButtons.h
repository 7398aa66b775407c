#pragma once
// The enemy encyclopaedia: an entry button opens its page with the entry's text, a return button
// closes a page, and the book's return button swaps one panel for another.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td {

class EnemyBookButton : public Behaviour {
 public:
  std::string introduce;
  Ref<Text> propertyText;
  Ref<Object> panel;
  Ref<Button> button;

  void Start() override;
  void Show();

  TD_REFLECT(EnemyBookButton)
};

class BookReurnButton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<Object> panel;

  void Start() override;
  void Return();

  TD_REFLECT(BookReurnButton)
};

class AllEnemyBookretrunButton : public Behaviour {
 public:
  Ref<Object> SetTurepanel;
  Ref<Object> SetFalsepanel;
  Ref<Button> button;

  void Start() override;
  void Return();

  TD_REFLECT(AllEnemyBookretrunButton)
};

}  // namespace td
