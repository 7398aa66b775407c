/*
 * Extends the equip steps with the link to electricbuff: wearing the item gives that component the
 * tower to feed, and taking it off clears the tower's electric values. The fits test runs on
 * contact, so a tower without ElectricBonus never becomes the target.
 */
#include "game/items/elecBuffDrag.h"

#include "engine/core/reflect_define.h"
#include "game/bonds/ElectricBonus.h"

namespace td {

void elecBuffDrag::Start() {
  EquipItemDrag::Start();
  if (!Buff1) Buff1 = GetComponent<electricbuff>();
}

bool elecBuffDrag::fits(const Object& tower) const { return tower.GetComponent<ElectricBonus>() != nullptr; }

void elecBuffDrag::SetBuff() {
  if (isSetbuff) return;
  EquipItemDrag::SetBuff();
  // The base call returns without wearing when no tower is set, so isSetbuff is tested again
  // before the tower is handed over.
  if (isSetbuff && Buff1) Buff1->towerDefault = TowerBuff;
}

void elecBuffDrag::Deletebuff() {
  EquipItemDrag::Deletebuff();
  if (Buff1) Buff1->DeleteelecBuff();
}

TD_FIELDS_OF(elecBuffDrag, EquipItemDrag)
  TD_FIELD(BuffCollider) TD_FIELD(istouching) TD_FIELD(startPosition) TD_FIELD(Towertransform)
  TD_FIELD(isSetbuff) TD_FIELD(buffCanvas) TD_FIELD(buffslot) TD_FIELD(rectTransform)
  TD_FIELD(TowerBuff) TD_FIELD(BuffEffect) TD_FIELD(towerDragHandler) TD_FIELD(specialBuff)
  TD_FIELD(Buff1) TD_METHOD(SetBuff) TD_METHOD(Deletebuff)
TD_FIELDS_END

}  // namespace td
