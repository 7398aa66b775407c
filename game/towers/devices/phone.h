#pragma once
// Phone: homing bullets of its own damage type; a full energy bar fires a burst of up to
// `maxBullets` quick skill shots spread over the enemies in range, each of them again in turn
// while shots are left.
#include "engine/core/engine.h"
#include "game/match/GameData.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class PhoneTower : public StandardTower {
 public:
  Ref<GameData> gameData;  // kept, not used: the stats record knows the match
  int maxBullets = 5;      // shots per burst

  // Aims anew before every attack; the burst picks its own targets. A burst in progress holds
  // while the clock stands or the tower is banned.
  Routine AttackRoutine() override;
  // A skill bullet of the physical skill damage at the current target, always crit-rolled.
  void Skill() override;

  TD_REFLECT(PhoneTower)

 private:
  bool Held() const;
};

class PhoneProjectile : public StandardProjectile {
 public:
  // The applier keeps the tower link the template gives it.
  void Awake() override;
  // Homes on its target and turns its nose along its flight.
  void Update() override;

  TD_REFLECT(PhoneProjectile)
};

}  // namespace td
