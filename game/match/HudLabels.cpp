/*
 * Rebuilds the labels from the match record every frame, so code that changes the record need not
 * notify a label. Without a record the texts stay as they were. PlayerHealthTex also writes to the
 * record, once, at Start.
 */
#include "game/match/HudLabels.h"

#include <string>

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"
#include "game/match/SceneNames.h"

namespace td {

// The record is shared by the stages of a run, so without this reset the lives left from one stage
// would carry into the next.
void PlayerHealthTex::Start() {
  if (gameData) gameData->PlayerHealth = 5;
}

void PlayerHealthTex::UpdateNumText() {
  if (gameData) SetLabel(countdownText, std::to_string(gameData->PlayerHealth));
}

void WaveText::UpdateNumText() {
  if (!gameData) return;
  // The spawner stores nowwave already counted from 1, so it is printed unchanged.
  SetLabel(Wave, std::to_string(gameData->nowwave) + "/" + std::to_string(gameData->totalwave) + "波");
  SetShown(countdownPanel, true);
}

void CanSetNumText::UpdateNumText() {
  if (!gameData) return;
  // Without the clear, cells from earlier frames would be counted again and the number would grow
  // every frame.
  NoSlot.clear();
  engine().scene().ForEachWithTag(tags::NoSlot, [this](Object& cell) { NoSlot.push_back(&cell); });
  SetLabel(countdownText, std::to_string(NoSlot.size()) + "/" + std::to_string(gameData->Level));
  SetShown(countdownPanel, true);
}

void GameSpeedword::Start() {
  if (Text* own = GetComponent<Text>()) propertyText = own;
}

void GameSpeedword::Update() {
  if (gameData) SetLabel(propertyText, "×" + std::to_string(gameData->gamespeed));
}

TD_FIELDS_OF(PlayerHealthTex, Behaviour)
  TD_FIELD(countdownText) TD_FIELD(gameData)
TD_FIELDS_END

TD_FIELDS_OF(WaveText, Behaviour)
  TD_FIELD(Wave) TD_FIELD(gameData) TD_FIELD(wave) TD_FIELD(countdownPanel)
TD_FIELDS_END

TD_FIELDS_OF(CanSetNumText, Behaviour)
  TD_FIELD(countdownText) TD_FIELD(gameData) TD_FIELD(NoSlot) TD_FIELD(countdownPanel)
TD_FIELDS_END

TD_FIELDS_OF(GameSpeedword, Behaviour)
  TD_FIELD(propertyText) TD_FIELD(gameData)
TD_FIELDS_END

}  // namespace td
