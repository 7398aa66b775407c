#pragma once
// The options section of the pause panel: music and effect volume sliders, the text size and two
// switches (colour-blind marks, the damage chart after waves). It writes the player's choices
// into PlayerOptions and applies the volumes and the text size at once; the controls show the
// current choices whenever the panel opens.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/PlayerOptions.h"

namespace td {

class OptionsPanel : public Behaviour {
 public:
  Ref<PlayerOptions> options;
  Ref<Slider> musicSlider;   // 0..100 %
  Ref<Slider> effectSlider;  // 0..100 %
  Ref<Text> musicValue;
  Ref<Text> effectValue;
  Ref<Toggle> largeTextToggle;
  Ref<Toggle> colourBlindToggle;
  Ref<Toggle> damageChartToggle;
  Ref<Text> largeTextState;
  Ref<Text> colourBlindState;
  Ref<Text> damageChartState;
  float largeTextScale = 1.2f;  // how much larger texts are drawn with large text on

  void OnEnable() override;
  void Start() override;

  // Puts the player's choices on the controls.
  void ShowOptions();
  // Makes the sound and the text follow the player's choices.
  void ApplyOptions();

  TD_REFLECT(OptionsPanel)

 private:
  void ShowLabels();
  bool hooked_ = false;
};

}  // namespace td
