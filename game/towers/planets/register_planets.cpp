/*
 * Ties each planet's tower, shot and wave classes to a name in the component registry, which has
 * to happen before those names are looked up there.
 */
#include "game/towers/planets/register_planets.h"

#include "engine/core/components.h"
#include "game/towers/planets/earth.h"
#include "game/towers/planets/jupiter.h"
#include "game/towers/planets/mars.h"
#include "game/towers/planets/neptune.h"
#include "game/towers/planets/saturn.h"
#include "game/towers/planets/sun.h"
#include "game/towers/planets/uranus.h"

namespace td {
void RegisterPlanetComponents() {
  auto& r = ComponentRegistry::Get();
  // The names are plain strings, so renaming a class does not change the name it is registered
  // under.
  r.Register<UranusTower>("UranusTower");
  r.Register<UranusProjectile>("UranusProjectile");
  r.Register<NeptuneTower>("NeptuneTower");
  r.Register<NeptuneProjectile>("NeptuneProjectile");
  r.Register<NeptuneSkill>("NeptuneSkill");
  r.Register<SaturnTower>("SaturnTower");
  r.Register<SaturnProjectile>("SaturnProjectile");
  r.Register<SaturnSkill>("SaturnSkill");
  // The Sun has no shot class to register: its beam and area blow are dealt by the tower itself.
  r.Register<SunTower>("SunTower");
  r.Register<EarthTower>("EarthTower");
  r.Register<EarthProjectile>("EarthProjectile");
  r.Register<Earthfighter>("Earthfighter");
  r.Register<JupiterTower>("JupiterTower");
  r.Register<JupiterProjectile>("JupiterProjectile");
  r.Register<MarsTower>("MarsTower");
  r.Register<MarsTowerProjectile>("MarsTowerProjectile");
  r.Register<MarsSkillProjectile>("MarsSkillProjectile");
}
}  // namespace td
