/*
 * Counting and levelling drive each other here through the CanCheck flag. Allbond recounts the
 * members of every listed entry, sorts and places the entries, clears the flag and sleeps until it
 * is raised again. Each Bond compares its count with its thresholds after the frame's updates, and
 * a level step raises the flag so that the column is sorted by the new level. Bondbutton stands
 * apart from this loop and only shows or hides its panel.
 */
#include "game/bonds/Bond.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/bonds/BondLayout.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {

// Members needed for the level after `index`, or null when the entry lists no such threshold.
const int* Threshold(const Bond& b, int index) {
  if (index < 0 || index >= static_cast<int>(b.levelupneednum.size())) return nullptr;
  return &b.levelupneednum[static_cast<size_t>(index)];
}

}  // namespace

// Setbond passes a tower's bondname entries here as object names, so renaming a bond entry's
// object cuts it off from counting.
Bond* FindBond(const Behaviour& from, std::string_view bondObjectName) {
  Object* o = from.engine().scene().Find(bondObjectName);
  return o ? o->GetComponent<Bond>() : nullptr;
}

// ---- Bond ---------------------------------------------------------------------------------

void Bond::Start() {
  // Only the immediate parent is searched; without an Allbond there, the link keeps the value it
  // had.
  if (Object* p = object().parent())
    if (auto* list = p->GetComponent<Allbond>()) allbond = list;
}

void Bond::RequestRecount() {
  if (allbond) allbond->CanCheck = true;
}

// A level without a sprite keeps the icon shown before.
void Bond::ShowLevelIcon() {
  if (image && level >= 0 && level < static_cast<int>(newSprite.size()))
    image->sprite = newSprite[static_cast<size_t>(level)];
}

void Bond::LateUpdate() {
  // One step per frame at most; every step asks the column to re-sort.
  if (const int* need = Threshold(*this, level); level < Maxlevel && need && menbernum >= *need) {
    ++level;
    RequestRecount();
    ShowLevelIcon();
  }
  // At level 0 the index is -1 and Threshold gives null, so the level cannot fall below 0. With
  // thresholds 2, 4, 6, level 2 and 3 members, 3 is below 4 and the level drops to 1, where 3
  // still meets 2. A step up made just above is not undone, because the threshold tested is the
  // one just met.
  if (const int* keep = Threshold(*this, level - 1); level > 0 && keep && menbernum < *keep && Maxlevel >= level) {
    --level;
    RequestRecount();
    ShowLevelIcon();
  }
  if (countdownText) {
    // At the top level the last threshold stays on the label: with thresholds 2, 4, 6 and 7
    // members it reads "7/6".
    const int* next = Threshold(*this, level < Maxlevel ? level : Maxlevel - 1);
    // The label is written again only when what it says changes.
    const int nextShown = next ? *next : -1;
    if (countdownText.get() != shownOn_ || menbernum != shownMembers_ || nextShown != shownNext_) {
      countdownText->text = std::to_string(menbernum) + (next ? "/" + std::to_string(*next) : std::string());
      shownOn_ = countdownText.get();
      shownMembers_ = menbernum;
      shownNext_ = nextShown;
    }
  }
}

// ---- Allbond ------------------------------------------------------------------------------

void Allbond::Start() {
  childbond.clear();
  for (Bond* b : object().GetComponentsInChildren<Bond>(true)) childbond.push_back(b);
  // The list must be filled first, because the routine's first pass already counts and sorts it.
  StartRoutine(CheckBond());
}

// The first pass needs no request. Later ones wait for CanCheck, which ordination clears at the
// end of a pass.
Routine Allbond::CheckBond() {
  for (;;) {
    Setbond();
    ordination();
    co_await Until([this] { return CanCheck; });
  }
}

void Allbond::Setbond() {
  // Only listed entries are zeroed, so a bond that towers name must be in childbond or its count
  // would grow with every recount.
  for (const Ref<Bond>& b : childbond)
    if (b) b->menbernum = 0;
  // A kind is marked counted only by a board piece, so a bench piece never hides a board piece.
  std::unordered_set<std::string> counted;
  for (Object* tower : engine().scene().FindAllWithTag(tags::Tower)) {
    towerDefault = tower->GetComponent<TowerDefault>();
    handler = tower->GetComponent<TowerDragHandler>();
    if (!towerDefault) continue;
    // Kinds are counted, not pieces: three board pieces of one towername add 1 to each of its
    // bonds.
    if (counted.count(towerDefault->towername) || towerDefault->isDown) continue;
    for (const std::string& name : towerDefault->bondname)
      if (Bond* b = FindBond(*this, name)) ++b->menbernum;
    counted.insert(towerDefault->towername);
  }
}

void Allbond::ordination() {
  std::vector<Bond*> sorted;
  for (const Ref<Bond>& b : childbond)
    if (b) sorted.push_back(b.get());
  // The stable sort keeps entries with equal level and count in list order, so they do not swap
  // rows between passes.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Bond* a, const Bond* b) {
    if (a->level != b->level) return a->level > b->level;
    return a->menbernum > b->menbernum;
  });
  const Vec3 hidden{-1000, -1000, -1000};
  for (size_t i = 0; i < sorted.size(); ++i) {
    Object& entry = sorted[i]->object();
    // An entry without members is moved far off screen rather than switched off, so its LateUpdate
    // can still step the level down.
    if (sorted[i]->menbernum <= 0) {
      PlaceOnScreen(entry, hidden, hidden);
    } else if (i <= 9) {
      // With the default position and step, row 0 sits at y 4 and row 9 at y -3.2.
      PlaceAtWorldPoint(entry, position + Addposition * static_cast<float>(i));
    }
  }
  CanCheck = false;
}

// ---- Bondbutton ---------------------------------------------------------------------------

void Bondbutton::Start() {
  if (uiPanel) uiPanel->SetActive(false);
  if (!button) button = GetComponent<Button>();
  if (button) {
    // The callback captures a Ref and tests it at click time instead of relying on a raw pointer.
    Ref<Bondbutton> self = this;
    button->AddListener([self] {
      if (self) self->Opentext();
    });
  }
}

void Bondbutton::Opentext() {
  if (uiPanel) uiPanel->SetActive(!uiPanel->activeSelf());
}

void Bondbutton::Update() {
  // A touch anywhere right of the bond column closes the panel.
  Input& in = engine().input();
  // Only the first touch is read. Touches at x -5 or less, where the column stands, are left to
  // the button's toggle.
  if (in.touchCount() > 0 && in.GetTouch(0).worldPoint.x > -5 && uiPanel && uiPanel->activeSelf())
    uiPanel->SetActive(false);
}

TD_FIELDS_OF(Bond, Behaviour)
  TD_FIELD(countdownText) TD_FIELD(menbernum) TD_FIELD(levelupneednum) TD_FIELD(level)
  TD_FIELD(Maxlevel) TD_FIELD(allbond) TD_FIELD(image) TD_FIELD(newSprite)
TD_FIELDS_END

TD_FIELDS_OF(Allbond, BoardRecount)
  TD_FIELD(CanCheck) TD_FIELD(childbond) TD_FIELD(handler) TD_FIELD(position) TD_FIELD(Addposition)
  TD_FIELD(Parent) TD_FIELD(towerDefault) TD_METHOD(Setbond) TD_METHOD(ordination)
TD_FIELDS_END

TD_FIELDS_OF(Bondbutton, Behaviour)
  TD_FIELD(button) TD_FIELD(uiPanel) TD_METHOD(Opentext)
TD_FIELDS_END

}  // namespace td
