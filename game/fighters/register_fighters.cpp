// Registers this folder's behaviours under the names the data files use.
#include "game/fighters/register_fighters.h"

#include "engine/core/components.h"
#include "game/fighters/FighterDefault.h"
#include "game/fighters/FighterStar.h"
#include "game/fighters/StandardFighter.h"
#include "game/fighters/SummoningTower.h"
#include "game/fighters/fighterproperty.h"

namespace td {
void RegisterFighterComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<FighterDefault>("FighterDefault");
  r.Register<FighterStar>("FighterStar");
  r.Register<fighterproperty>("fighterproperty");
  r.RegisterBase<StandardFighter>("StandardFighter");
  r.RegisterBase<SummoningTower>("SummoningTower");
}
}  // namespace td
