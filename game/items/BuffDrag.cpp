/*
 * Adds no behaviour to EquipItemDrag; it lists the inherited fields in its own order, with the two
 * equip methods, for reflection.
 */
#include "game/items/BuffDrag.h"

#include "engine/core/reflect_define.h"

namespace td {

TD_FIELDS_OF(BuffDrag, EquipItemDrag)
  TD_FIELD(BuffCollider) TD_FIELD(istouching) TD_FIELD(startPosition) TD_FIELD(Towertransform)
  TD_FIELD(isSetbuff) TD_FIELD(buffCanvas) TD_FIELD(buffslot) TD_FIELD(rectTransform)
  TD_FIELD(TowerBuff) TD_FIELD(BuffEffect) TD_FIELD(towerDragHandler) TD_FIELD(specialBuff)
  TD_METHOD(SetBuff) TD_METHOD(Deletebuff)
TD_FIELDS_END

}  // namespace td
