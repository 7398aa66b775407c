#pragma once
// MaGun, the machine gun: a long magazine whose cadence rises with every round and drops back when
// it reloads; its rounds ignore the Bigkiller bond's share of the enemy's defence.
#include "game/towers/guns/GunTower.h"

namespace td {

class MaGunTower : public GunTower {
 public:
  int bulletnum = 0;           // rounds since the last reload
  float addspeed = 0;          // attack speed the ramp-up has added since the last reload
  float Onetimeaddspeed = 0;   // attacks per second added by each round

  void LoadMagazine() override;
  // The ramp-up, then the round.
  void MagazineShot() override;
  // One bullet with the standard crit roll on the attack damage and the Gun bond.
  void Attack() override;
  // The ramp-up is handed back when the reload starts.
  void OnReloadStart() override;

  TD_REFLECT(MaGunTower)
};

// The intake ignores the Bigkiller share of the defence; a skill round is true damage plus 3 % of
// the enemy's maximum health.
class MaGunProjectile : public GunProjectile {
 public:
  float DealDamage(Enemy& enemy) override;

  TD_REFLECT(MaGunProjectile)
};

}  // namespace td
