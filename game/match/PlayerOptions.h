#pragma once
// The player's choices from the pause panel's options: they apply at once and last for the run
// (every scene of it), and are never written to disk.
#include "engine/core/asset.h"

namespace td {

class PlayerOptions : public Asset {
 public:
  float musicVolume = 1;     // 0..1
  float effectVolume = 1;    // 0..1
  bool largeText = false;    // texts drawn a size larger
  bool colourBlindMarks = false;  // tiers and bonds told apart by shape marks as well as colour
  bool showDamageChart = true;    // the per-tower damage chart after each wave

  TD_REFLECT(PlayerOptions)
};

}  // namespace td
