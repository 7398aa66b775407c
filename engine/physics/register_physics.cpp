// Registers this module's components under the names the data files use.
#include "engine/core/components.h"
#include "engine/core/engine_components.h"
#include "engine/physics/physics.h"

namespace td {

void RegisterPhysicsComponents() {
  auto& r = ComponentRegistry::Get();
  r.RegisterBase<Collider>("Collider");
  r.Register<CircleCollider>("CircleCollider");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<Body>("Body");
}

}  // namespace td
