#pragma once
// Guitar: the standard attack cycle without a skill. Every attack is a volley whose size runs
// 1, 2, 3, 4, 5, 6 and starts again at 1, so six attacks fire 21 shots; the energy bar only
// counts the attacks round and empties without a skill.
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class GuitarTower : public StandardTower {
 public:
  int status = 0;  // shots in the current volley, 1 to 6; kept across waves

  void Start() override;
  // The standard loop with its own energy step: one point per attack whatever the tower's energy
  // gain, back to 0 once full; then the next volley size and the volley.
  void EnergyStep() override;
  // Starts the volley, which runs on its own beside the attack loop.
  void Attack() override;
  // The volley: `status` shots 0.1 / attackSpeed apart, each with its own crit roll, while the
  // target lives; one attack counted when it ends.
  Routine Volley();
  // Volleys of 1 to 6 shots in turn: three and a half shots an attack on average.
  double SustainedRate() const override { return StandardTower::SustainedRate() * 3.5; }

  TD_REFLECT(GuitarTower)
};

// A Guitar shot: the standard homing shot; its sound is the pluck when it leaves the tower.
class GuitarProjectile : public StandardProjectile {
 public:
  bool SoundOnCreate() const override { return true; }

  TD_REFLECT(GuitarProjectile)
};

}  // namespace td
