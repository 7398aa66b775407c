/*
 * The panel compares a text key of everything its rows depend on with the key of the last refresh,
 * and rewrites the rows only when they differ. The kinds on the board are gathered once and handed
 * to each row, which adds the level and thresholds read from its own bond entry.
 */
#include "game/bonds/BondPanel.h"

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

std::set<std::string> KindsOnBoard(Scene& scene) {
  std::set<std::string> kinds;
  for (Object* tower : scene.FindAllWithTag(tags::Tower)) {
    // A piece marked for destruction can still be found by its tag; skipping it keeps its kind
    // from staying lit.
    if (tower->pendingDestroy()) continue;
    const auto* stats = tower->GetComponent<TowerDefault>();
    if (stats && !stats->isDown) kinds.insert(stats->towername);
  }
  return kinds;
}

// ---- BondPanelEntry -----------------------------------------------------------------------

void BondPanelEntry::Start() { FindBondEntry(); }

// Show calls this again each time, so a bond entry that was not found at start can still be picked
// up later.
void BondPanelEntry::FindBondEntry() {
  if (!bond_) bond_ = FindBond(*this, bondName);
  // The member labels' own texts are the kinds' names; the marks are put before them.
  if (memberNames_.size() != memberTexts.size()) {
    // The names must be taken before Show first writes a mark; taken later, they would include the
    // dot and gain another on each refresh.
    memberNames_.clear();
    for (const Ref<Text>& t : memberTexts) memberNames_.push_back(t ? t->text : std::string());
  }
}

int BondPanelEntry::BondLevel() const { return bond_ ? bond_->level : 0; }

void BondPanelEntry::Show(const std::set<std::string>& onBoard, bool marks) {
  FindBondEntry();
  const int level = BondLevel();
  if (headText) {
    std::string head = title + " ";
    // The conditional produces a temporary copy, and binding it to the reference keeps it alive
    // for the loop below.
    const std::vector<int>& need = bond_ ? bond_->levelupneednum : std::vector<int>{};
    for (size_t i = 0; i < need.size(); ++i) head += (i ? "/" : "") + std::to_string(need[i]);
    headText->text = head;
    headText->color = level > 0 ? litColor : Color{1, 1, 1, 1};
  }
  for (size_t i = 0; i < memberTexts.size() && i < memberKinds.size(); ++i) {
    if (!memberTexts[i]) continue;
    const bool lit = onBoard.count(memberKinds[i]) > 0;
    // The kind's own identifier stands in when no label text was captured for this index.
    const std::string& name = i < memberNames_.size() ? memberNames_[i] : memberKinds[i];
    memberTexts[i]->text = marks ? (lit ? "●" : "○") + name : name;
    memberTexts[i]->color = lit ? litColor : dimColor;
  }
  if (effectText) {
    // Level 0 tells what the first threshold would give.
    const size_t shown = static_cast<size_t>(level > 0 ? level - 1 : 0);
    // Level 2 reads entry 1, while levels 0 and 1 both read entry 0. A missing entry gives an
    // empty effect text.
    const std::string effect = shown < levelEffects.size() ? levelEffects[shown] : std::string();
    if (level > 0) {
      effectText->text = std::to_string(level) + "级：" + effect;
    } else {
      const int first = bond_ && !bond_->levelupneednum.empty() ? bond_->levelupneednum.front() : 0;
      effectText->text = "未激活（" + std::to_string(first) + "种：" + effect + "）";
    }
  }
}

// ---- BondPanel ----------------------------------------------------------------------------

void BondPanel::Start() {
  entries_.clear();
  for (BondPanelEntry* e : object().GetComponentsInChildren<BondPanelEntry>(true)) entries_.push_back(e);
}

void BondPanel::LateUpdate() {
  // One look at the board per frame while the panel is open; the rows are rewritten only when
  // what they show has changed.
  const std::set<std::string> onBoard = KindsOnBoard(engine().scene());
  const bool marks = options && options->colourBlindMarks;
  // The key starts with M or -, so it never equals the empty key left by OnEnable and opening the
  // panel always refreshes. With marks on, kinds a and b, and levels 1 and 0, it is "Ma,b,10". The
  // set is sorted, so the order of towers in the scene does not matter.
  std::string key = marks ? "M" : "-";
  for (const std::string& k : onBoard) key += k + ",";
  for (const Ref<BondPanelEntry>& e : entries_)
    if (e) key += std::to_string(e->BondLevel());
  if (key == shownKey_) return;
  for (const Ref<BondPanelEntry>& e : entries_)
    if (e) e->Show(onBoard, marks);
  shownKey_ = std::move(key);
}

TD_FIELDS_OF(BondPanelEntry, Behaviour)
  TD_FIELD(bondName) TD_FIELD(title) TD_FIELD(memberKinds) TD_FIELD(memberTexts) TD_FIELD(levelEffects)
  TD_FIELD(headText) TD_FIELD(effectText) TD_FIELD(litColor) TD_FIELD(dimColor)
TD_FIELDS_END

TD_FIELDS_OF(BondPanel, Behaviour)
  TD_FIELD(options)
TD_FIELDS_END

}  // namespace td
