/*
 * Resets the match's money and keeps its label current. Other code may change GameData directly,
 * because Update rewrites the label from it every frame.
 */
#include "game/match/CurrencyManager.h"

#include <string>

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

void CurrencyManager::Start() {
  if (gameData) gameData->isclock = false;
  SetShown(botton, DeveloperMode);
  if (gameData) gameData->Money = 5;
  UpdateMoneyDisplay();
}

void CurrencyManager::SpendMoney(int towerCost) {
  // The balance is not checked here, so the caller must know that it covers the cost: 3 money
  // minus 5 would give -2.
  if (gameData) gameData->Money -= towerCost;
}

void CurrencyManager::AddMoney(int addmoney) {
  if (gameData) gameData->Money += addmoney;
}

void CurrencyManager::UpdateMoneyDisplay() {
  if (gameData) SetLabel(moneyText, std::to_string(gameData->Money));
}

// The manager shows or hides its control through botton; this component only handles the press.
void MoneyButton::Start() { TakeOwnButton(button, *this, &MoneyButton::SpawnTower); }

void MoneyButton::SpawnTower() {
  if (!gameData) return;
  gameData->Money += 1000;
  gameData->Level += 1;
}

TD_FIELDS_OF(CurrencyManager, Behaviour)
  TD_FIELD(gameData) TD_FIELD(moneyText) TD_FIELD(countdownPanel) TD_FIELD(DeveloperMode)
  TD_FIELD(botton)
TD_FIELDS_END

TD_FIELDS_OF(MoneyButton, Behaviour)
  TD_FIELD(gameData) TD_FIELD(button) TD_METHOD(SpawnTower)
TD_FIELDS_END

}  // namespace td
