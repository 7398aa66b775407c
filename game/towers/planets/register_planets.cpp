#include "game/towers/planets/register_planets.h"

#include "engine/core/components.h"
#include "game/towers/planets/uranus.h"

namespace td {
void RegisterPlanetComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<UranusTower>("UranusTower");
  r.Register<UranusProjectile>("UranusProjectile");
}
}  // namespace td
