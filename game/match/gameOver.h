#pragma once
// The end screens: the stage is won once every wave is cleared and lost once the lives run out;
// either freezes game time and shows its panel. Both are checked every frame, independently.
#include "engine/core/engine.h"
#include "game/match/GameData.h"

namespace td {

class gameOver : public Behaviour {
 public:
  Ref<GameData> gameData;
  Ref<Object> win;
  Ref<Object> lose;

  void Update() override;

  TD_REFLECT(gameOver)
};

}  // namespace td
