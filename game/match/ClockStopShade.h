#pragma once
// While the clock is stopped the world under the HUD is shaded a cold blue, so a player sees at
// once that time stands still; the shade comes and goes over a fifth of a second.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"

namespace td {

class ClockStopShade : public Behaviour {
 public:
  Ref<GameData> gameData;
  Ref<Image> shade;       // a picture over the whole screen that takes no touches
  float alpha = 0.3f;     // the shade's strength while the clock is stopped
  float fadeTime = 0.2f;  // seconds to come and to go

  void Update() override;

  TD_REFLECT(ClockStopShade)
};

}  // namespace td
