#pragma once
// Uranus: the standard attack cycle; its shots ignore the Bigkiller bond's share of the enemy's
// defence, and its skill shot adds 3 % of the enemy's maximum health.
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class UranusTower : public StandardTower {
 public:
  TD_REFLECT(UranusTower)
};

class UranusProjectile : public StandardProjectile {
 public:
  bool isSkill = false;  // set on the skill template

  float DealDamage(Enemy& enemy) override;

  TD_REFLECT(UranusProjectile)
};

}  // namespace td
