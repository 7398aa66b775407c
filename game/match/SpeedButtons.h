#pragma once
// Pause, resume and the game speed. The speed buttons sit on the pause panel and only choose
// the speed; it takes effect when play resumes.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/EnemySpawner.h"
#include "game/match/GameData.h"

namespace td {

class Fastbutton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<GameData> gameData;

  void Start() override;
  void Fastgame();

  TD_REFLECT(Fastbutton)
};

class Slowbutton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<GameData> gameData;

  void Start() override;
  void Slowgame();

  TD_REFLECT(Slowbutton)
};

// Pause: freezes game time and opens the pause panel.
class TempButton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<Object> backpanal;  // the pause panel
  Ref<GameData> gameData;
  Ref<EnemySpawner> enemySpawner;

  void Start() override;
  void Update() override;  // the device's back action pauses like the button
  void Tempgame();

  TD_REFLECT(TempButton)
};

// Resume: runs at the chosen speed and closes the pause panel.
class RestartButton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<Object> backpanal;
  Ref<GameData> gameData;

  void Start() override;
  void Restartgame();

  TD_REFLECT(RestartButton)
};

}  // namespace td
