#include "game/match/EnemyBookButtons.h"

#include "game/match/MatchUi.h"

namespace td {

void EnemyBookButton::Start() { TakeOwnButton(button, *this, &EnemyBookButton::Show); }

void EnemyBookButton::Show() {
  SetShown(panel, true);
  SetLabel(propertyText, introduce);
}

void BookReurnButton::Start() { TakeOwnButton(button, *this, &BookReurnButton::Return); }

void BookReurnButton::Return() { SetShown(panel, false); }

void AllEnemyBookretrunButton::Start() { TakeOwnButton(button, *this, &AllEnemyBookretrunButton::Return); }

void AllEnemyBookretrunButton::Return() {
  SetShown(SetTurepanel, true);
  SetShown(SetFalsepanel, false);
}

}  // namespace td
