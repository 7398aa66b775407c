// Registers this folder's behaviours under the names the data files use.
#include "game/towers/core/register_core.h"

#include "engine/core/components.h"
#include "game/towers/core/DamageChart.h"
#include "game/towers/core/SkillBar.h"
#include "game/towers/core/SkillButton.h"
#include "game/towers/core/StandardTower.h"
#include "game/towers/core/StraightWave.h"
#include "game/towers/core/TimedTower.h"
#include "game/towers/core/TowerParts.h"
#include "game/towers/core/TowerRangeIndicator.h"
#include "game/towers/core/property.h"

namespace td {
void RegisterTowerCoreComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<TowerDefault>("TowerDefault");
  r.Register<StandardTower>("StandardTower");
  r.Register<StandardProjectile>("StandardProjectile");
  r.Register<property>("property");
  r.Register<SkillBar>("SkillBar");
  r.Register<TowerRangeIndicator>("TowerRangeIndicator");
  r.Register<TowerSkillRangeIndicator>("TowerSkillRangeIndicator");
  r.Register<SkillButton>("SkillButton");
  r.RegisterBase<TowerMover>("TowerMover");
  r.RegisterBase<StraightWave>("StraightWave");
  r.RegisterBase<TowerBonus>("TowerBonus");
  r.RegisterBase<AttackModeTower>("AttackModeTower");
  // The timer-driven cycle and its projectile are never placed by themselves.
  r.RegisterBase<TimedTower>("TimedTower");
  r.RegisterBase<TimedProjectile>("TimedProjectile");
  // The per-tower damage chart after each wave.
  r.Register<DamageChart>("DamageChart");
}
}  // namespace td
