#include "game/match/gameOver.h"

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

void gameOver::Update() {
  if (!gameData) return;
  if (gameData->isover) {
    engine().clock().SetTimeScale(0);
    SetShown(win, true);
  }
  // Several enemies reaching the base in one frame can take the lives below zero.
  if (gameData->PlayerHealth <= 0) {
    engine().clock().SetTimeScale(0);
    SetShown(lose, true);
  }
}

TD_FIELDS_OF(gameOver, Behaviour)
  TD_FIELD(gameData) TD_FIELD(win) TD_FIELD(lose)
TD_FIELDS_END

}  // namespace td
