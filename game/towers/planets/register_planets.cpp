#include "game/towers/planets/register_planets.h"

#include "engine/core/components.h"
#include "game/towers/planets/jupiter.h"
#include "game/towers/planets/mars.h"
#include "game/towers/planets/uranus.h"

namespace td {
void RegisterPlanetComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<UranusTower>("UranusTower");
  r.Register<UranusProjectile>("UranusProjectile");
  r.Register<JupiterTower>("JupiterTower");
  r.Register<JupiterProjectile>("JupiterProjectile");
  r.Register<MarsTower>("MarsTower");
  r.Register<MarsTowerProjectile>("MarsTowerProjectile");
  r.Register<MarsSkillProjectile>("MarsSkillProjectile");
}
}  // namespace td
