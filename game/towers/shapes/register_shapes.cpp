/*
 * Adds the round and triangle towers and their projectiles to the component registry, under
 * strings that must keep matching the data.
 */
#include "game/towers/shapes/register_shapes.h"

#include "engine/core/components.h"
#include "game/towers/shapes/round.h"
#include "game/towers/shapes/triangle.h"

namespace td {
void RegisterShapeComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<RoundTower>("RoundTower");
  r.Register<RoundTowerProjectile>("RoundTowerProjectile");
  r.Register<TriangleTower>("TriangleTower");
  r.Register<TriangleTowerProjectile>("TriangleTowerProjectile");
}
}  // namespace td
