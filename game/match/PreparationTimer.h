#pragma once
// The preparation countdown before every wave: 30 seconds of game time in which the player
// arranges the board, with a skip control that ends it at once.
#include "engine/core/engine.h"
#include "game/match/GameData.h"

namespace td {

class PreparationTimer : public Behaviour {
 public:
  Ref<Object> countdownPanel;  // receives the skip control
  Ref<Object> skipButton;      // template of the skip control
  Ref<Object> buttonObj;       // the skip control of the current countdown
  Ref<GameData> gameData;

  void Start() override;
  void Update() override;

  // Begins a 30-second phase and puts up a fresh skip control.
  void StartCountdown();
  // Ends the phase at once.
  void SkipCountdown();

  TD_REFLECT(PreparationTimer)
};

}  // namespace td
