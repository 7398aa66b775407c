#include "game/effects/BuffItems.h"

namespace td {

void SpecialBuffKind::Start() {
  if (!specialBuff) specialBuff = GetComponent<SpecialBuff>();
  if (specialBuff && DeBuffpreferb) specialBuff->DeBuff = KindOn(*DeBuffpreferb);
}

}  // namespace td
