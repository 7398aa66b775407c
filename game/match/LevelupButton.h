#pragma once
// The player's level: experience bought for money or granted after every wave raises it from 2
// to 10; each level sets the experience needed for the next one and the shop odds.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"

namespace td {

// Writes Maxexe and the shop odds of `level`; levels outside 2 to 10 change nothing.
void ApplyLevelRow(GameData& data, int level);

class LevelupButton : public Behaviour {
 public:
  static constexpr int kTopLevel = 10;
  static constexpr int kExperiencePrice = 4;  // money for four experience

  Ref<Text> exeText;
  Ref<GameData> gameData;
  Ref<Button> button;

  void Start() override;
  void Update() override { UpdateNumText(); }

  // Buys 4 experience for 4 money (the button's click action).
  void Levelup();
  // The 2 experience every cleared wave grants.
  void LevelupAuto();
  // "exe/Maxexe", or "10" once the top level is reached.
  void UpdateNumText();

  TD_REFLECT(LevelupButton)

 private:
  // At most one level per call; the excess experience carries over.
  void GainLevelIfDue();
};

}  // namespace td
