#pragma once
// The item offer as the wave loop sees it: after every cleared wave it is told which wave that
// was, then offers what it has for it (the items folder's offer derives from this).
#include "engine/core/engine.h"

namespace td {

class ItemChoice : public Behaviour {
 public:
  virtual void OfferAfterWave(int wavenum) = 0;

  TD_REFLECT(ItemChoice)
};

}  // namespace td
