/*
 * Fills an item's panel from its Buff and hides it when the first touch is off the item's
 * collider. SetTarget binds the item and writes the text; Update then polls the touch.
 */
#include "game/items/Buffproperty.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"

namespace td {

void Buffproperty::Awake() {
  if (!propertyText) propertyText = object().GetComponentInChildren<Text>(true);
  object().SetActive(false);
}

void Buffproperty::SetTarget(Object* item) {
  target = item;
  buff = item ? item->GetComponent<Buff>() : nullptr;
  Buffcolllider = item ? item->GetComponent<Collider>() : nullptr;
  UpdateUI();
}

void Buffproperty::Update() {
  // While the item is worn, touches neither close nor refresh the panel here.
  if (buff && buff->isWorn()) return;
  const Input& input = engine().input();
  if (input.touchCount() == 0) return;
  Collider* hit = engine().physics().OverlapPoint(input.GetTouch(0).worldPoint);
  // The null test covers a panel without a collider: two nulls would compare equal and a touch on
  // empty space would keep it open.
  if (object().activeSelf() && (!hit || hit != Buffcolllider.get())) {
    object().SetActive(false);
    return;
  }
  UpdateUI();
}

void Buffproperty::UpdateUI() {
  if (propertyText && buff) propertyText->text = buff->buffeffect;
}

TD_FIELDS_OF(Buffproperty, Behaviour)
  TD_FIELD(buff) TD_FIELD(target) TD_FIELD(Buffcolllider) TD_FIELD(propertyText)
TD_FIELDS_END

}  // namespace td
