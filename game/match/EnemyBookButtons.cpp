/*
 * Opens and closes the encyclopaedia's panels and fills its pages. At Start each behaviour claims
 * a button through TakeOwnButton and registers one action, which later clicks run. Nothing is
 * remembered between clicks, so a shared page holds what the last clicked entry wrote to it.
 */
#include "game/match/EnemyBookButtons.h"

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

void EnemyBookButton::Start() { TakeOwnButton(button, *this, &EnemyBookButton::Show); }

void EnemyBookButton::Show() {
  SetShown(panel, true);
  SetLabel(propertyText, introduce);
}

// Replaces the base Start without calling it, so a click runs ShowKind alone and reaches Show
// once, through it.
void EnemyBookEntry::Start() { TakeOwnButton(button, *this, &EnemyBookEntry::ShowKind); }

void EnemyBookEntry::ShowKind() {
  Show();
  // The portrait is assigned without a check, so an entry that has none still replaces the
  // previous entry's picture.
  if (picture) picture->sprite = portrait;
  SetLabel(statsText, stats);
}

void BookReurnButton::Start() { TakeOwnButton(button, *this, &BookReurnButton::Return); }

void BookReurnButton::Return() { SetShown(panel, false); }

void AllEnemyBookretrunButton::Start() { TakeOwnButton(button, *this, &AllEnemyBookretrunButton::Return); }

void AllEnemyBookretrunButton::Return() {
  SetShown(SetTurepanel, true);
  SetShown(SetFalsepanel, false);
}

TD_FIELDS_OF(EnemyBookButton, Behaviour)
  TD_FIELD(introduce) TD_FIELD(propertyText) TD_FIELD(panel) TD_FIELD(button) TD_METHOD(Show)
TD_FIELDS_END

TD_FIELDS_OF(EnemyIntro, Behaviour)
  TD_FIELD(enemyname) TD_FIELD(skillname) TD_FIELD(skilleffect) TD_FIELD(introduce) TD_FIELD(portrait)
TD_FIELDS_END

TD_FIELDS_OF(EnemyBookEntry, EnemyBookButton)
  TD_INHERIT
  TD_FIELD(portrait) TD_FIELD(picture) TD_FIELD(stats) TD_FIELD(statsText) TD_METHOD(ShowKind)
TD_FIELDS_END

TD_FIELDS_OF(BookReurnButton, Behaviour)
  TD_FIELD(button) TD_FIELD(panel) TD_METHOD(Return)
TD_FIELDS_END

TD_FIELDS_OF(AllEnemyBookretrunButton, Behaviour)
  TD_FIELD(SetTurepanel) TD_FIELD(SetFalsepanel) TD_FIELD(button) TD_METHOD(Return)
TD_FIELDS_END

}  // namespace td
