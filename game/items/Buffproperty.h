#pragma once
// An item's info panel: shows the item's description while the finger stays on the item and
// closes as soon as a touch lands anywhere else.
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/items/Buff.h"

namespace td {

class Buffproperty : public Behaviour {
 public:
  Ref<Buff> buff;
  Ref<Object> target;  // the item
  Ref<Collider> Buffcolllider;
  Ref<Text> propertyText;  // the first label among the panel's children

  // Takes the label and hides the panel as soon as it exists, so the first tap on the item is
  // the one that opens it.
  void Awake() override;
  void Update() override;

  void SetTarget(Object* item);
  void UpdateUI();

  TD_REFLECT(Buffproperty)
};

}  // namespace td
