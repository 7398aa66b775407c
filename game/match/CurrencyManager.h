#pragma once
// The player's money: reset and shown by the money manager; a developer control hands out money
// and levels for trying out the stages.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"

namespace td {

class CurrencyManager : public Behaviour {
 public:
  Ref<GameData> gameData;
  Ref<Text> moneyText;
  Ref<Object> countdownPanel;
  bool DeveloperMode = false;
  Ref<Object> botton;  // the developer control, shown only in developer mode

  void Start() override;
  void Update() override { UpdateMoneyDisplay(); }

  void SpendMoney(int towerCost);
  void AddMoney(int addmoney);
  void UpdateMoneyDisplay();

  TD_REFLECT(CurrencyManager)
};

// Developer control: +1000 money and one level, with no cap and without the level's odds (the
// next level operation applies the row of the level then reached).
class MoneyButton : public Behaviour {
 public:
  Ref<GameData> gameData;
  Ref<Button> button;

  void Start() override;
  void SpawnTower();

  TD_REFLECT(MoneyButton)
};

}  // namespace td
