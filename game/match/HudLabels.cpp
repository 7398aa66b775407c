#include "game/match/HudLabels.h"

#include <string>

#include "game/match/MatchUi.h"

namespace td {

void PlayerHealthTex::Start() {
  if (gameData) gameData->PlayerHealth = 5;
}

void PlayerHealthTex::UpdateNumText() {
  if (gameData) SetLabel(countdownText, std::to_string(gameData->PlayerHealth));
}

void WaveText::UpdateNumText() {
  if (!gameData) return;
  SetLabel(Wave, std::to_string(gameData->nowwave) + "/" + std::to_string(gameData->totalwave) + "波");
  SetShown(countdownPanel, true);
}

void CanSetNumText::UpdateNumText() {
  if (!gameData) return;
  NoSlot.clear();
  for (Object* cell : FindGameObjectsWithTag("NoSlot")) NoSlot.push_back(cell);
  SetLabel(countdownText, std::to_string(NoSlot.size()) + "/" + std::to_string(gameData->Level));
  SetShown(countdownPanel, true);
}

void GameSpeedword::Start() {
  if (Text* own = GetComponent<Text>()) propertyText = own;
}

void GameSpeedword::Update() {
  if (gameData) SetLabel(propertyText, "×" + std::to_string(gameData->gamespeed));
}

}  // namespace td
