#include "game/match/PreparationTimer.h"

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

namespace {
constexpr float kPreparationSeconds = 30;
}

void PreparationTimer::Start() { StartCountdown(); }

void PreparationTimer::StartCountdown() {
  if (skipButton) {
    Object* parent = countdownPanel.get();
    Vec3 at = parent ? parent->position() : Vec3{};
    buttonObj = Instantiate(*skipButton, at, 0, parent);
    if (buttonObj) {
      ListenClick(buttonObj->GetComponent<Button>(), *this, &PreparationTimer::SkipCountdown);
      if (auto* rt = buttonObj->GetComponent<RectTransform>()) rt->anchoredPosition = {876, 373};
    }
  }
  if (!gameData) return;
  gameData->ispreparing = true;
  gameData->prepartime = kPreparationSeconds;
}

void PreparationTimer::Update() {
  if (!gameData) return;
  if (gameData->ispreparing && gameData->prepartime >= 0) {
    // Scaled time: twice as fast at double speed, frozen while paused.
    gameData->prepartime -= Time::deltaTime();
    return;
  }
  // Outside the phase (run out or skipped): make sure it is over and its control gone.
  gameData->ispreparing = false;
  if (buttonObj) Destroy(buttonObj.get());
}

void PreparationTimer::SkipCountdown() {
  if (gameData) {
    gameData->ispreparing = false;
    gameData->prepartime = 0;
  }
  if (buttonObj) Destroy(buttonObj.get());
}

TD_FIELDS_OF(PreparationTimer, Behaviour)
  TD_FIELD(countdownPanel) TD_FIELD(skipButton) TD_FIELD(buttonObj) TD_FIELD(gameData)
  TD_METHOD(SkipCountdown)
TD_FIELDS_END

}  // namespace td
