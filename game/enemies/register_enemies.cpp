// Registers this folder's behaviours under the names the data files use.
#include "game/enemies/register_enemies.h"

#include "engine/core/components.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/FighterRecord.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/ScreenSpaceHealthBar.h"
#include "game/enemies/TowerTarget.h"

namespace td {
void RegisterEnemyComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<EnemyDefault>("EnemyDefault");
  r.Register<Enemy>("Enemy");
  r.Register<ScreenSpaceHealthBar>("ScreenSpaceHealthBar");
  r.Register<PathFollower>("PathFollower");
  r.RegisterBase<FighterRecord>("FighterRecord");
  r.RegisterBase<TowerTarget>("TowerTarget");
}
}  // namespace td
