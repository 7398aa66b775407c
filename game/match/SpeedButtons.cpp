#include "game/match/SpeedButtons.h"

#include "game/match/MatchUi.h"

namespace td {

void Fastbutton::Start() { TakeOwnButton(button, *this, &Fastbutton::Fastgame); }

void Fastbutton::Fastgame() {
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

void TempButton::Tempgame() {
  engine().clock().SetTimeScale(0);
  if (gameData) gameData->istemp = true;
  SetShown(backpanal, true);
}

void RestartButton::Start() { TakeOwnButton(button, *this, &RestartButton::Restartgame); }

void RestartButton::Restartgame() {
  if (!gameData) return;
  engine().clock().SetTimeScale(static_cast<float>(gameData->gamespeed));
  gameData->istemp = false;
  SetShown(backpanal, false);
}

}  // namespace td
