#pragma once
// The electric half of the Electric bond's item: while it exists it sums every Electric-bond
// tower's contribution once a second, and while it is worn it hands those sums to its tower.
#include "engine/core/engine.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class electricbuff : public Behaviour {
 public:
  float totaldamage = 0;
  float totalspeed = 0;
  float totalcrit = 0;
  float totalmagic = 0;
  Ref<TowerDefault> towerDefault;  // the tower wearing the item, empty while in storage
  RoutineHandle attackCoroutine;

  // Restarts the refresh whenever the item becomes active (created, or shown again).
  void OnEnable() override;
  // An item taken away by its bond leaves nothing behind on the tower that wore it.
  void OnDestroy() override;
  // Taking the item off: the tower's electric bonus goes back to 0 and the item is unworn.
  void DeleteelecBuff();

  TD_REFLECT(electricbuff)

 private:
  Routine Refresh();
};

}  // namespace td
