#pragma once
// The damage chart after a wave: one bar per tower on the board for the damage it dealt in that
// wave alone, biggest first, each with the tower's picture and number. A tap on the chart puts it
// away; the next wave's start puts it away too, and the player can switch it off in the options.
//
// A tower's own total is cleared a second into each preparation phase, and when the player skips
// that second the clearing falls inside the wave. So the chart does not subtract two readings: it
// follows each tower's total frame by frame during the wave and adds what it grew by, counting a
// drop as the clearing followed by new hits.
#include <cstddef>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"
#include "game/match/PlayerOptions.h"

namespace td {

class TowerDefault;

// One bar of the chart.
struct DamageBar {
  Ref<Object> tower;
  float damage = 0;
};

class DamageChart : public Behaviour {
 public:
  Ref<GameData> gameData;
  Ref<PlayerOptions> options;
  Ref<Object> panel;   // the chart's rectangle; a tap on its button dismisses it
  Ref<Button> button;  // the panel's own button
  Ref<Text> title;
  Ref<Object> barPrefab;  // one bar: "Picture" and "Fill" images and a "Number" text
  Ref<Object> barParent;
  Vec2 firstBar{0, 0};  // from the panel's top edge
  Vec2 barStep{0, -60};
  // The panel grows with the bars from its top edge: this much above the first and below the last.
  float headerHeight = 80;
  float footerHeight = 50;

  void Start() override;
  void LateUpdate() override;

  // Puts the chart away (the panel's click action).
  void Dismiss();
  bool shown() const { return panel && panel->activeSelf(); }
  // The bars of the last wave cleared, biggest first.
  const std::vector<DamageBar>& bars() const { return bars_; }
  // The bar objects on show, in order.
  const std::vector<Ref<Object>>& barObjects() const { return barObjects_; }

  TD_REFLECT(DamageChart)

 private:
  struct Tracked {
    Ref<TowerDefault> tower;
    float last = 0;   // its total when last looked at
    float dealt = 0;  // what it dealt in this wave so far
  };
  bool Enabled() const { return !options || options->showDamageChart; }
  void BeginWave();
  // Picks up towers that came since the last look and adds what each tower dealt since.
  void Follow();
  void EndWave();
  void Show();
  void ClearBars();
  void FitPanel(size_t bars);

  std::vector<Tracked> tracked_;
  std::size_t towersSeen_ = 0;
  bool running_ = false;
  int wave_ = 0;
  std::vector<DamageBar> bars_;
  std::vector<Ref<Object>> barObjects_;
  float panelTop_ = 0;  // where the panel's top edge stays
};

}  // namespace td
