#pragma once
// Rifle: a magazine gun whose every round is its skill bullet, physical skill damage with the Gun
// bond, and the Shoot bond's multiplier on every third shot of a wave.
#include "game/towers/guns/GunTower.h"

namespace td {

class RifleTower : public GunTower {
 public:
  void MagazineShot() override { Skill(); }
  // One skill bullet: PsySkilldamage (crit only when skills may), Gun bond, then Shoot bond.
  void Skill() override;

  TD_REFLECT(RifleTower)
};

// Always hits as physical damage, whatever damage type it carries.
class RifleProjectile : public GunProjectile {
 public:
  float DealDamage(Enemy& enemy) override { return enemy.TakeDamage(damage, 1); }

  TD_REFLECT(RifleProjectile)
};

}  // namespace td
