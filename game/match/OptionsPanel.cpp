/*
 * Keeps the option controls and PlayerOptions in step both ways. Opening the panel copies the
 * record onto the controls through ShowOptions. Changing a control writes one field, then
 * ApplyOptions sets the volumes and text scale and rewrites the labels from the record. Without a
 * record nothing is shown or applied.
 */
#include "game/match/OptionsPanel.h"

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

namespace {

// The value is clamped first and then rounded, not cut off: 0.456 shows as 46%, and 1.3 as 100%.
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(Clamp(v, 0, 1) * 100))) + "%"; }

const char* OnOff(bool on) { return on ? "开" : "关"; }

}  // namespace

// Refreshing on every enable picks up changes made to the record while the panel was closed.
void OptionsPanel::OnEnable() { ShowOptions(); }

void OptionsPanel::Start() {
  ShowOptions();
  // A second set of listeners would store and apply every change twice.
  if (hooked_) return;
  hooked_ = true;
  // Listeners hold a Ref: a control outliving this panel does nothing once it is gone.
  Ref<OptionsPanel> self(this);
  // Builds the listener for one volume; the member pointer selects the field, so both sliders
  // share this code. Sliders count in percent and the record in 0 to 1, so 35 is stored as 0.35.
  auto onVolume = [self](float PlayerOptions::*field) {
    return [self, field](float percent) {
      OptionsPanel* p = self.get();
      if (!p || !p->options) return;
      p->options.get()->*field = Clamp(percent / 100, 0, 1);
      p->ApplyOptions();
    };
  };
  auto onSwitch = [self](bool PlayerOptions::*field) {
    return [self, field](bool on) {
      OptionsPanel* p = self.get();
      // The record is looked up on each change, so the listener follows options if it is linked to
      // another record later.
      if (!p || !p->options) return;
      p->options.get()->*field = on;
      p->ApplyOptions();
    };
  };
  if (musicSlider) musicSlider->AddListener(onVolume(&PlayerOptions::musicVolume));
  if (effectSlider) effectSlider->AddListener(onVolume(&PlayerOptions::effectVolume));
  if (largeTextToggle) largeTextToggle->AddListener(onSwitch(&PlayerOptions::largeText));
  if (colourBlindToggle) colourBlindToggle->AddListener(onSwitch(&PlayerOptions::colourBlindMarks));
  if (damageChartToggle) damageChartToggle->AddListener(onSwitch(&PlayerOptions::showDamageChart));
}

void OptionsPanel::ShowOptions() {
  const PlayerOptions* o = options.get();
  if (!o) return;
  if (musicSlider) musicSlider->SetValue(Clamp(o->musicVolume, 0, 1) * 100);
  if (effectSlider) effectSlider->SetValue(Clamp(o->effectVolume, 0, 1) * 100);
  if (largeTextToggle) largeTextToggle->isOn = o->largeText;
  if (colourBlindToggle) colourBlindToggle->isOn = o->colourBlindMarks;
  if (damageChartToggle) damageChartToggle->isOn = o->showDamageChart;
  // The flags above are written directly, so each linked toggle's graphic is brought up to date
  // here.
  for (Toggle* t : {largeTextToggle.get(), colourBlindToggle.get(), damageChartToggle.get()})
    if (t) t->UpdateGraphic();
  ShowLabels();
}

void OptionsPanel::ShowLabels() {
  const PlayerOptions* o = options.get();
  if (!o) return;
  SetLabel(musicValue, Percent(o->musicVolume));
  SetLabel(effectValue, Percent(o->effectVolume));
  SetLabel(largeTextState, o->largeText ? "大" : "正常");
  SetLabel(colourBlindState, OnOff(o->colourBlindMarks));
  SetLabel(damageChartState, OnOff(o->showDamageChart));
}

// Only the volumes and text scale are handed to the engine; the colour-blind and chart choices
// just stay in the record, with their labels updated.
void OptionsPanel::ApplyOptions() {
  const PlayerOptions* o = options.get();
  if (!o) return;
  AudioSystem& audio = engine().audio();
  audio.SetMusicVolume(o->musicVolume);
  audio.SetEffectVolume(o->effectVolume);
  // The scale is set outright, not multiplied, so repeated calls do not enlarge the text further.
  engine().SetTextScale(o->largeText ? largeTextScale : 1.f);
  ShowLabels();
}

TD_FIELDS_OF(OptionsPanel, Behaviour)
  TD_FIELD(options) TD_FIELD(musicSlider) TD_FIELD(effectSlider) TD_FIELD(musicValue) TD_FIELD(effectValue)
  TD_FIELD(largeTextToggle) TD_FIELD(colourBlindToggle) TD_FIELD(damageChartToggle) TD_FIELD(largeTextState)
  TD_FIELD(colourBlindState) TD_FIELD(damageChartState) TD_FIELD(largeTextScale)
TD_FIELDS_END

}  // namespace td
