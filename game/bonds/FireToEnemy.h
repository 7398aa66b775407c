#pragma once
// A fire seeker of the Fire bond: while switched on it picks the enemy nearest to the base that is
// not burning yet, rides on it and sets it on fire. Parked out of sight while it has no enemy.
#include "engine/core/engine.h"

namespace td {

class FireToEnemy : public Behaviour {
 public:
  Ref<Object> target;  // the enemy it follows

  void Update() override;
  // Takes the enemy tagged "Enemy" that is not burning and has the least path left.
  void FindNearestToEndTarget();

  TD_REFLECT(FireToEnemy)
};

}  // namespace td
