/*
 * Moves the shade's opacity towards its goal a little each frame, clamped so that it can't
 * overshoot.
 */
#include "game/match/ClockStopShade.h"

#include <algorithm>

#include "engine/core/reflect_define.h"

namespace td {

void ClockStopShade::Update() {
  if (!shade) return;
  const float goal = gameData && gameData->isclock ? alpha : 0.f;
  // With alpha 0.3, fadeTime 0.2 and a frame of 0.05 seconds the step is 0.075, so four frames
  // complete the fade. A fadeTime of 0 switches at once.
  const float step = fadeTime > 0 ? alpha * Time::deltaTime() / fadeTime : alpha;
  float& a = shade->color.a;
  a = a < goal ? std::min(goal, a + step) : std::max(goal, a - step);
}

TD_FIELDS_OF(ClockStopShade, Behaviour)
  TD_FIELD(gameData) TD_FIELD(shade) TD_FIELD(alpha) TD_FIELD(fadeTime)
TD_FIELDS_END

}  // namespace td
