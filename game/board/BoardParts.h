#pragma once
// What the board knows of the parts that higher folders add: the bond list it asks to recount
// and the items worn by the pieces it moves. The bonds' list and the items derive from these.
#include "engine/core/engine.h"

namespace td {

// The bond list, told to recount after every drop and whenever a tower goes.
class BoardRecount : public Behaviour {
 public:
  bool CanCheck = false;  // a recount is asked for

  TD_REFLECT(BoardRecount)
};

// A thing that is dragged onto tower pieces (items, the delete tool). A worn one comes off when
// its tower is sold, merged away or destroyed.
class TowerItem : public Behaviour {
 public:
  virtual void TakeOffTower() {}

  TD_REFLECT(TowerItem)
};

}  // namespace td
