/*
 * Makes the gun towers and their projectiles known to the component registry by name, with the
 * shared classes entered as bases.
 */
#include "game/towers/guns/register_guns.h"

#include "engine/core/components.h"
#include "game/towers/guns/GunTower.h"
#include "game/towers/guns/deagle.h"
#include "game/towers/guns/grenade.h"
#include "game/towers/guns/magicgun.h"
#include "game/towers/guns/magun.h"
#include "game/towers/guns/rifle.h"
#include "game/towers/guns/shotgun.h"
#include "game/towers/guns/sniper.h"

namespace td {
void RegisterGunComponents() {
  auto& r = ComponentRegistry::Get();
  // The shared cycle and bullet are never placed by themselves.
  r.RegisterBase<GunTower>("GunTower");
  r.RegisterBase<OneByOneGun>("OneByOneGun");
  r.RegisterBase<GunProjectile>("GunProjectile");
// The class name itself becomes the registered name, so renaming a class also changes the name
// data files must use.
#define TD_REGISTER(Class) r.Register<Class>(#Class);
  // A new gun needs both its tower and its projectile in this list.
  TD_REGISTER(RifleTower)
  TD_REGISTER(RifleProjectile)
  TD_REGISTER(grenadeTower)
  TD_REGISTER(grenadeProjectile)
  TD_REGISTER(MaGunTower)
  TD_REGISTER(MaGunProjectile)
  TD_REGISTER(DeagleTower)
  TD_REGISTER(DeagleProjectile)
  TD_REGISTER(ShotgunTower)
  TD_REGISTER(ShotgunProjectile)
  TD_REGISTER(SniperTower)
  TD_REGISTER(SniperProjectile)
  TD_REGISTER(MagicGunTower)
  TD_REGISTER(MagicGunProjectile)
#undef TD_REGISTER
}
}  // namespace td
