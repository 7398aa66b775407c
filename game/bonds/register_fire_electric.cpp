// Registers the Fire and Electric bonds' behaviours (fire seekers, burns, the electric item).
#include "engine/core/components.h"
#include "game/bonds/ElectricAddBuff.h"
#include "game/bonds/ElectricBonus.h"
#include "game/bonds/FireBonus.h"
#include "game/bonds/FireBonusTower.h"
#include "game/effects/FireOnEnemy.h"
#include "game/effects/FireToEnemy.h"
#include "game/items/electricbuff.h"
#include "game/register.h"

namespace td {
void RegisterFireElectricComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<FireBonus>("FireBonus");
  r.Register<FireBonusTower>("FireBonusTower");
  r.Register<ElectricBonus>("ElectricBonus");
  r.Register<ElectricAddBuff>("ElectricAddBuff");
  r.Register<FireToEnemy>("FireToEnemy");
  r.Register<FireOnEnemy>("FireOnEnemy");
  r.Register<electricbuff>("electricbuff");
}
}  // namespace td
