#pragma once
// A burn lit by a fire seeker: once a second the enemy takes, as true damage, the burn damage of
// every Fire-bond tower together. It burns until the enemy is gone, through its death frames.
#include "engine/core/engine.h"
#include "game/enemies/Enemy.h"

namespace td {

class FireToEnemy;

class FireOnEnemy : public Behaviour {
 public:
  float totaldamage = 0;   // one tick, re-summed every second
  Ref<Enemy> enemy;        // taken on the first frame
  Ref<FireToEnemy> fire;   // the seeker that lit it

  void Start() override;
  void OnDestroy() override;

  TD_REFLECT(FireOnEnemy)

 private:
  Routine Refresh();
  Routine Tick();
};

}  // namespace td
