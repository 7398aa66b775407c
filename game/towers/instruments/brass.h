#pragma once
// Brass: the standard attack cycle, drawn pointing right; its skill shot hurts a wounded enemy more.
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class BrassTower : public StandardTower {
 public:
  // The art points right, so the tower faces its target with no offset.
  float FacingOffset() const override { return 0.f; }

  TD_REFLECT(BrassTower)
};

// A Brass shot. On the skill template (`isSkill`) the damage d grows by d times the share of health
// the enemy has already lost: d on an untouched enemy, 1.75 d on one at a quarter of its health.
class BrassProjectile : public StandardProjectile {
 public:
  bool isSkill = false;

  void Hit(Object& enemy) override;
  float DealDamage(Enemy& enemy) override;
  // Its hit sound is the firing sound.
  bool SoundOnCreate() const override { return true; }

  TD_REFLECT(BrassProjectile)

 private:
  float amount_ = 0;  // the intake of the current hit, from the health read before the items apply
};

}  // namespace td
