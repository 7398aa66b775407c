#include "game/towers/shapes/register_shapes.h"

#include "engine/core/components.h"
#include "game/towers/shapes/round.h"
#include "game/towers/shapes/triangle.h"

namespace td {
void RegisterShapeComponents() {
  auto& r = ComponentRegistry::Get();
  // The shared timer cycle and projectile are never placed by themselves.
  r.RegisterBase<ShapeTower>("ShapeTower");
  r.RegisterBase<ShapeProjectile>("ShapeProjectile");
  r.Register<RoundTower>("RoundTower");
  r.Register<RoundTowerProjectile>("RoundTowerProjectile");
  r.Register<TriangleTower>("TriangleTower");
  r.Register<TriangleTowerProjectile>("TriangleTowerProjectile");
}
}  // namespace td
