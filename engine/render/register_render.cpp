// Registers this module's components under the names the data files use.
#include "engine/core/components.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"

namespace td {
void RegisterRenderComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<Camera>("Camera");
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<LineRenderer>("LineRenderer");
}
}  // namespace td
