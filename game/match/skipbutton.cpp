/*
 * Mirrors gameData->prepartime in a label each frame and destroys the button's object once
 * ispreparing is false. A press clears both values itself, so the phase ends through the same
 * shared record that the label reads.
 */
#include "game/match/skipbutton.h"

#include <cmath>
#include <string>

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

void skipbutton::Start() {
  TakeOwnButton(button, *this, &skipbutton::SkipCountdown);
  // Filled in at once, so the template's text is not left showing until the first Update.
  UpdateCountdownText();
  if (button)
    if (auto* rt = button->GetComponent<RectTransform>()) rt->anchoredPosition = {860, 360};
}

void skipbutton::UpdateCountdownText() {
  if (!gameData) return;
  // 29.2 reads 30 and 0.4 reads 1; the last sliver below zero still reads 0.
  int seconds = static_cast<int>(std::ceil(gameData->prepartime));
  // The clamp matters from -1 down: -1.5 rounds up to -1 and is shown as 0.
  SetLabel(countdownText, std::to_string(seconds < 0 ? 0 : seconds));
  if (!gameData->ispreparing) RemoveButton();
}

void skipbutton::SkipCountdown() {
  if (gameData) {
    gameData->ispreparing = false;
    gameData->prepartime = 0;
  }
  RemoveButton();
}

void skipbutton::RemoveButton() {
  if (button) Destroy(&button->object());
}

TD_FIELDS_OF(skipbutton, Behaviour)
  TD_FIELD(button) TD_FIELD(gameData) TD_FIELD(countdownText) TD_METHOD(SkipCountdown)
TD_FIELDS_END

}  // namespace td
