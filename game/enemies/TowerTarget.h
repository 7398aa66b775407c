#pragma once
// What enemy skills change on a tower piece: its base attack rate (an ice shot slows it) and
// whether it may attack at all (a ban). The tower's stats record (TowerDefault) is this class, so
// enemy code reaches those two without knowing the towers.
#include "engine/core/engine.h"

namespace td {

class TowerTarget : public Behaviour {
 public:
  bool beBan = false;             // banned: the tower does not attack
  float BasicattackSpeed = 0;     // attacks per second before contributions

  TD_REFLECT(TowerTarget)
};

}  // namespace td
