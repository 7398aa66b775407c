#include "game/towers/planets/register_planets.h"

#include "engine/core/components.h"
#include "game/towers/planets/earth.h"
#include "game/towers/planets/sun.h"
#include "game/towers/planets/uranus.h"

namespace td {
void RegisterPlanetComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<UranusTower>("UranusTower");
  r.Register<UranusProjectile>("UranusProjectile");
  r.Register<SunTower>("SunTower");
  r.Register<EarthTower>("EarthTower");
  r.Register<EarthProjectile>("EarthProjectile");
  r.Register<Earthfighter>("Earthfighter");
}
}  // namespace td
