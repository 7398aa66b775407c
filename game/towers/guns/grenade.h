#pragma once
// grenade: a magazine gun that lobs shells; a shell bursts on its target and hurts every living
// enemy within its radius with the physical skill damage.
#include "game/towers/guns/GunTower.h"

namespace td {

class grenadeTower : public GunTower {
 public:
  void MagazineShot() override { Skill(); }
  // One shell: PsySkilldamage (crit only when skills may) with the Gun bond.
  void Skill() override;

  TD_REFLECT(grenadeTower)
};

class grenadeProjectile : public GunProjectile {
 public:
  float radius = 1;        // the burst's reach in world units
  Ref<Object> grenadaBom;  // the burst's picture

  // Hits every enemy within the radius (its target too when inside), then bursts.
  void Hit(Object& enemy) override;

  TD_REFLECT(grenadeProjectile)

 protected:
  // A lobbed shell keeps its pace in game time: twice as far per real second at double speed.
  float FlightSpeed() const override { return speed; }
};

}  // namespace td
