// Registers this folder's behaviours under the names the data files use.
#include "game/effects/register_effects.h"

#include "engine/core/components.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/effects/BuffUI.h"
#include "game/effects/EnemyDebuff.h"
#include "game/effects/BuffItems.h"

namespace td {
// Each string is a key that data files refer to, so a class may be renamed here while its string
// stays as it is.
void RegisterEffectComponents() {
  auto& r = ComponentRegistry::Get();
  // Goes in through RegisterBase because its own Apply and Undo are empty: by itself it would run
  // a timer and change nothing, while the derived kinds do the work.
  r.RegisterBase<EnemyDebuff>("EnemyDebuff");
  r.Register<dizzyDebuff>("dizzyDebuff");
  r.Register<EDefenceDebuff>("EDefenceDebuff");
  r.Register<EMDefenceDebuff>("EMDefenceDebuff");
  r.Register<IceDebuff>("IceDebuff");
  r.Register<FireDebuff>("FireDebuff");
  r.Register<SpecialBuff>("SpecialBuff");
  r.RegisterBase<SpecialBuffKind>("SpecialBuffKind");
  r.Register<dizzyBuff>("dizzyBuff");
  r.Register<EDefenceBuff>("EDefenceBuff");
  r.Register<EMDefenceBuff>("EMDefenceBuff");
  r.Register<FireBuff>("FireBuff");
  r.Register<IceBuff>("IceBuff");
  r.Register<BuffUI>("BuffUI");
  r.Register<AddbufftoEnemy>("AddbufftoEnemy");
}
}  // namespace td
