#pragma once
// The skip control of a preparation phase: shows the whole seconds left and ends the phase when
// pressed. Created by the countdown for each phase and gone once the phase is over.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"

namespace td {

class skipbutton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<GameData> gameData;
  Ref<Text> countdownText;

  void Start() override;
  void Update() override { UpdateCountdownText(); }

  void SkipCountdown();
  // Seconds left rounded up; removes the control once the phase is over.
  void UpdateCountdownText();

  TD_REFLECT(skipbutton)

 private:
  void RemoveButton();
};

}  // namespace td
