/*
 * Counts the frames the first touch stays on the object's rectangle and loads the scene once they
 * add up to the hold time. The count is the only state: a touch that begins on the object starts
 * it at 0, and -1 makes later frames of that touch count for nothing.
 */
#include "game/presentation/LongPressScene.h"

#include <cmath>

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "engine/time/clock.h"
#include "engine/ui/ui.h"

namespace td {

void LongPressScene::Update() {
  const Input& input = engine().input();
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect || input.touchCount() == 0) {
    heldFrames_ = -1;
    return;
  }
  const Touch& t = input.GetTouch(0);
  bool on = rect->ScreenRect().Contains(t.position);
  if (t.phase == TouchPhase::Began) {
    heldFrames_ = on ? 0 : -1;
    return;
  }
  // Sliding off or lifting the finger gives up; only a touch that began here counts.
  if (heldFrames_ < 0 || !on || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
    heldFrames_ = -1;
    return;
  }
  // The limit comes from this frame's length: 0.8 s at 0.02 s per frame is 40 frames.
  if (++heldFrames_ < std::lround(holdSeconds / Clock::unscaledDeltaTime())) return;
  // Cleared first, so the same touch cannot load the scene twice.
  heldFrames_ = -1;
  engine().LoadScene(scenename);
}

TD_FIELDS_OF(LongPressScene, Behaviour)
  TD_FIELD(scenename) TD_FIELD(holdSeconds)
TD_FIELDS_END

}  // namespace td
