#pragma once
// What the frame animation asks of the unit it animates, through the unit's stats record: a
// long-range unit held by a fighter waits at the end of its attack cycle until it is let go or
// attacks again. Units whose record says nothing are never held.
#include "engine/core/engine.h"

namespace td {

class UnitRecord : public Behaviour {
 public:
  virtual bool HeldInPlace() const { return false; }

  TD_REFLECT(UnitRecord)
};

}  // namespace td
