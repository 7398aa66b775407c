/*
 * Enters the device towers, their bullets, skill objects and the TV's fighter in the shared
 * ComponentRegistry, each under a string equal to its class name.
 */
#include "game/towers/devices/register_devices.h"

#include "engine/core/components.h"
#include "game/towers/devices/camera.h"
#include "game/towers/devices/clock.h"
#include "game/towers/devices/computer.h"
#include "game/towers/devices/earphone.h"
#include "game/towers/devices/ipad.h"
#include "game/towers/devices/phone.h"
#include "game/towers/devices/tv.h"

namespace td {
void RegisterDeviceComponents() {
  // Get returns the one registry by reference; a copy would take the entries and be lost on
  // return.
  auto& r = ComponentRegistry::Get();
  r.Register<ClockTower>("ClockTower");
  r.Register<ClockProjectile>("ClockProjectile");
  r.Register<ClockSkill>("ClockSkill");
  r.Register<ComputerTower>("ComputerTower");
  r.Register<ComputerProjectile>("ComputerProjectile");
  r.Register<ComputerSkill>("ComputerSkill");
  r.Register<CompuBoom>("CompuBoom");
  // CameraTower is entered alone, with no bullet or skill class beside it.
  r.Register<CameraTower>("CameraTower");
  r.Register<EarphoneTower>("EarphoneTower");
  r.Register<EarphoneProjectile>("EarphoneProjectile");
  r.Register<PhoneTower>("PhoneTower");
  r.Register<PhoneProjectile>("PhoneProjectile");
  r.Register<IpadTower>("IpadTower");
  r.Register<IpadProjectile>("IpadProjectile");
  r.Register<IpadSkill>("IpadSkill");
  // A new device component needs its header included above and a line here, with the string
  // spelled exactly like the class.
  r.Register<TVTower>("TVTower");
  r.Register<TVProjectile>("TVProjectile");
  r.Register<TVfighter>("TVfighter");
}
}  // namespace td
