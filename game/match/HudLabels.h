#pragma once
// The head-up display's labels: lives, wave counter, towers on the board against the level, and
// the chosen game speed. Each refreshes itself every frame from the match record.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/EnemySpawner.h"
#include "game/match/GameData.h"

namespace td {

class PlayerHealthTex : public Behaviour {
 public:
  Ref<Text> countdownText;
  Ref<GameData> gameData;

  void Start() override;
  void Update() override { UpdateNumText(); }
  void UpdateNumText();

  TD_REFLECT(PlayerHealthTex)
};

// "3/10波": the wave now running or coming, of all the stage's waves.
class WaveText : public Behaviour {
 public:
  Ref<Text> Wave;
  Ref<GameData> gameData;
  Ref<EnemySpawner> wave;
  Ref<Object> countdownPanel;

  void Update() override { UpdateNumText(); }
  void UpdateNumText();

  TD_REFLECT(WaveText)
};

// "3/5": taken board cells against the level, which is the board limit.
class CanSetNumText : public Behaviour {
 public:
  Ref<Text> countdownText;
  Ref<GameData> gameData;
  std::vector<Ref<Object>> NoSlot;  // the taken board cells found this frame
  Ref<Object> countdownPanel;

  void Update() override { UpdateNumText(); }
  void UpdateNumText();

  TD_REFLECT(CanSetNumText)
};

// "×2": the speed play resumes at.
class GameSpeedword : public Behaviour {
 public:
  Ref<Text> propertyText;
  Ref<GameData> gameData;

  void Start() override;
  void Update() override;

  TD_REFLECT(GameSpeedword)
};

}  // namespace td
