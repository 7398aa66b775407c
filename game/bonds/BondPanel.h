#pragma once
// The bond description panel's contents: one row per bond with its thresholds, its member kinds
// (those standing on the board lit, as only they count toward the bond) and what its current
// level gives. With the colour-blind marks on, a member on the board is also marked by a filled
// dot and a missing one by a hollow dot, so lit and unlit read apart without the colours.
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/bonds/Bond.h"
#include "game/match/PlayerOptions.h"

namespace td {

class BondPanelEntry : public Behaviour {
 public:
  std::string bondName;                   // object name of the bond entry it describes
  std::string title;                      // the bond's name as the player reads it
  std::vector<std::string> memberKinds;   // towername of every member kind
  std::vector<Ref<Text>> memberTexts;     // one label per member kind, in the same order
  std::vector<std::string> levelEffects;  // entry k: what level k + 1 gives
  Ref<Text> headText;                     // name and thresholds
  Ref<Text> effectText;                   // the current level's effect
  Color litColor{1, 0.84f, 0.3f, 1};
  Color dimColor{0.5f, 0.52f, 0.58f, 1};

  void Start() override;
  // Writes the row for the kinds on the board now; `marks` adds the shape marks.
  void Show(const std::set<std::string>& onBoard, bool marks);
  // The described bond's level (0 when the bond entry is missing).
  int BondLevel() const;

  TD_REFLECT(BondPanelEntry)

 private:
  void FindBondEntry();
  Ref<Bond> bond_;
  std::vector<std::string> memberNames_;  // the labels as authored, taken before the first mark
};

// On the panel itself: refreshes every row when the panel opens and whenever the kinds on the
// board, a bond level or the marks setting changes while it is open.
class BondPanel : public Behaviour {
 public:
  Ref<PlayerOptions> options;

  void Start() override;
  void OnEnable() override { shownKey_.clear(); }
  void LateUpdate() override;

  TD_REFLECT(BondPanel)

 private:
  std::vector<Ref<BondPanelEntry>> entries_;
  std::string shownKey_;  // what the rows show now; empty forces a refresh
};

// Kinds (towername) with a piece on the board, the way the bond list counts them.
std::set<std::string> KindsOnBoard(Scene& scene);

}  // namespace td
