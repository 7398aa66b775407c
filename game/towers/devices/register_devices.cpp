#include "game/towers/devices/register_devices.h"

#include "engine/core/components.h"
#include "game/towers/devices/computer.h"
#include "game/towers/devices/ipad.h"
#include "game/towers/devices/tv.h"

namespace td {
void RegisterDeviceComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<ComputerTower>("ComputerTower");
  r.Register<ComputerProjectile>("ComputerProjectile");
  r.Register<ComputerSkill>("ComputerSkill");
  r.Register<CompuBoom>("CompuBoom");
  r.Register<IpadTower>("IpadTower");
  r.Register<IpadProjectile>("IpadProjectile");
  r.Register<IpadSkill>("IpadSkill");
  r.Register<TVTower>("TVTower");
  r.Register<TVProjectile>("TVProjectile");
  r.Register<TVfighter>("TVfighter");
}
}  // namespace td
