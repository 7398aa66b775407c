#pragma once
// Deagle: a heavy pistol reloaded one round at a time. Its crits hit harder by adddamagerate, it
// carries the Gun and Shoot bonds, and the last round of every magazine is a sure critical skill
// shot whose kill fills the whole magazine at once.
#include "game/towers/guns/GunTower.h"

namespace td {

class DeagleTower : public OneByOneGun {
 public:
  float adddamagerate = 0;  // added to the crit factor of every crit (1 adds 100 %)

  // A normal round: the crit roll with the Deagle's bonus, Gun bond, Shoot bond; one attack.
  void Attack() override;
  // The last round: always a crit on the physical skill damage; not counted as an attack.
  void Skill() override;

  TD_REFLECT(DeagleTower)
};

// Physical whatever it carries; only a crit makes a hit sound. A skill round that leaves its
// enemy below zero health refills the tower's magazine with every round it can hold.
class DeagleProjectile : public GunProjectile {
 public:
  DeagleProjectile() { damageType = 1; }

  void Hit(Object& enemy) override;

  TD_REFLECT(DeagleProjectile)
};

}  // namespace td
