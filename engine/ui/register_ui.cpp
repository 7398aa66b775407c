// Registers this module's components under the names the data files use.
#include "engine/core/components.h"
#include "engine/ui/ui.h"

namespace td {
void RegisterUiComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<Button>("Button");
  r.Register<Text>("Text");
  r.Register<Image>("Image");
  r.Register<Slider>("Slider");
  r.Register<Toggle>("Toggle");
}
}  // namespace td
