/*
 * The buttons work together through the shared gameData record. The fast and slow buttons only
 * change gamespeed there, TempButton stops the clock without touching it, and RestartButton copies
 * it to the clock, so a pause keeps the chosen speed.
 */
#include "game/match/SpeedButtons.h"

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

void Fastbutton::Start() { TakeOwnButton(button, *this, &Fastbutton::Fastgame); }

void Fastbutton::Fastgame() {
  // Starting from 1, one press gives 2; at 2 the test fails and further presses change nothing.
  if (gameData && gameData->gamespeed <= 1) gameData->gamespeed += 1;
}

void Slowbutton::Start() { TakeOwnButton(button, *this, &Slowbutton::Slowgame); }

void Slowbutton::Slowgame() {
  if (gameData && gameData->gamespeed > 1) gameData->gamespeed -= 1;
}

void TempButton::Start() {
  TakeOwnButton(button, *this, &TempButton::Tempgame);
  SetShown(backpanal, false);
  if (gameData) gameData->gamespeed = 1;
  engine().clock().SetTimeScale(1);
}

void TempButton::Update() {
  if (engine().input().backPressed()) Tempgame();
}

// Sets fixed values instead of toggling, so a back press during a pause leaves the game paused.
void TempButton::Tempgame() {
  engine().clock().SetTimeScale(0);
  if (gameData) gameData->istemp = true;
  SetShown(backpanal, true);
}

void RestartButton::Start() { TakeOwnButton(button, *this, &RestartButton::Restartgame); }

void RestartButton::Restartgame() {
  // Without the record there is no speed to resume at, so the clock and the panel stay as they
  // are.
  if (!gameData) return;
  engine().clock().SetTimeScale(static_cast<float>(gameData->gamespeed));
  gameData->istemp = false;
  SetShown(backpanal, false);
}

TD_FIELDS_OF(Fastbutton, Behaviour)
  TD_FIELD(button) TD_FIELD(gameData) TD_METHOD(Fastgame)
TD_FIELDS_END

TD_FIELDS_OF(Slowbutton, Behaviour)
  TD_FIELD(button) TD_FIELD(gameData) TD_METHOD(Slowgame)
TD_FIELDS_END

TD_FIELDS_OF(TempButton, Behaviour)
  TD_FIELD(button) TD_FIELD(backpanal) TD_FIELD(gameData) TD_FIELD(enemySpawner)
  TD_METHOD(Tempgame)
TD_FIELDS_END

TD_FIELDS_OF(RestartButton, Behaviour)
  TD_FIELD(button) TD_FIELD(backpanal) TD_FIELD(gameData) TD_METHOD(Restartgame)
TD_FIELDS_END

}  // namespace td
