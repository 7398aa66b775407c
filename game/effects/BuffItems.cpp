/*
 * On an item's first frame its kind half looks up the effect of its own class on the effect
 * template and stores it in the SpecialBuff, where hits find it.
 */
#include "game/effects/BuffItems.h"

#include "engine/core/reflect_define.h"

namespace td {

void SpecialBuffKind::Start() {
  if (!specialBuff) specialBuff = GetComponent<SpecialBuff>();
  // This replaces a DeBuff set earlier, with null if the template lacks this kind.
  if (specialBuff && DeBuffpreferb) specialBuff->DeBuff = KindOn(*DeBuffpreferb);
}

TD_FIELDS_OF(SpecialBuff, Behaviour)
  TD_FIELD(DeBuff) TD_FIELD(DeBuffUIpreferb)
TD_FIELDS_END

TD_FIELDS_OF(SpecialBuffKind, Behaviour)
  TD_FIELD(specialBuff) TD_FIELD(DeBuffpreferb)
TD_FIELDS_END

TD_FIELDS_OF(dizzyBuff, SpecialBuffKind)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(EDefenceBuff, SpecialBuffKind)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(EMDefenceBuff, SpecialBuffKind)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(FireBuff, SpecialBuffKind)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(IceBuff, SpecialBuffKind)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
