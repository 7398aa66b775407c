#include "game/match/RefrashButton.h"

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

namespace {
constexpr int kSlots = 5;
// Anchored x of the five slots, left to right, on one row; the first leaves the bond column free.
constexpr float kSlotX[kSlots] = {-1270, -1015, -760, -505, -250};
constexpr float kSlotY = -20;
}  // namespace

int ShopTier(const GameData& data, float r) {
  if (r < data.odds1) return 1;
  if (r < data.odds2) return 2;
  if (r < data.odds3) return 3;
  if (r < data.odds4) return 4;
  return 5;
}

const std::vector<Ref<Object>>& RefrashButton::TierList(int tier) const {
  switch (tier) {
    case 2: return TowerButton2;
    case 3: return TowerButton3;
    case 4: return TowerButton4;
    case 5: return TowerButton5;
    default: return TowerButton1;
  }
}

void RefrashButton::Start() {
  // The first row of a stage is all tier 1, whatever the odds.
  if (RefreshParent) {
    ClearRow();
    for (int s = 0; s < kSlots; ++s) PlaceCard(TowerButton1, s);
  }
  ListenClick(button ? button.get() : GetComponent<Button>(), *this, &RefrashButton::RefrashTowerButton);
}

void RefrashButton::RefrashTowerButton() {
  if (!gameData || !RefreshParent || gameData->Money < kRefreshCost) return;
  ClearRow();
  DrawRow();
  gameData->Money -= kRefreshCost;
}

void RefrashButton::RefrashTowerButtonWithOutMoney() {
  if (!gameData || !RefreshParent) return;
  ClearRow();
  DrawRow();
}

void RefrashButton::ClearRow() {
  // Bought or not, every card still on offer goes.
  for (Object* card : RefreshParent->children()) Destroy(card);
}

void RefrashButton::DrawRow() {
  for (int s = 0; s < kSlots; ++s) PlaceCard(TierList(ShopTier(*gameData, engine().random().Value())), s);
}

void RefrashButton::PlaceCard(const std::vector<Ref<Object>>& cards, int slot) {
  // An empty tier in the data would be an out-of-range pick: the slot stays empty instead.
  if (cards.empty()) return;
  const Ref<Object>& tmpl = cards[static_cast<size_t>(engine().random().Index(static_cast<int>(cards.size())))];
  if (!tmpl || !RefreshParent) return;
  Object* card = Instantiate(*tmpl, RefreshParent->position(), 0, RefreshParent.get());
  if (!card) return;
  if (auto* rt = card->GetComponent<RectTransform>()) rt->anchoredPosition = {kSlotX[slot], kSlotY};
}

void RefrashButton::ValidateData(std::vector<DataProblem>& problems) const {
  for (int tier = 1; tier <= 5; ++tier)
    if (TierList(tier).empty())
      problems.push_back({"TowerButton" + std::to_string(tier),
                          "expected a non-empty list of card templates (every tier needs at least one card)"});
}

TD_FIELDS_OF(RefrashButton, Behaviour)
  TD_FIELD(TowerButton1) TD_FIELD(TowerButton2) TD_FIELD(TowerButton3) TD_FIELD(TowerButton4)
  TD_FIELD(TowerButton5) TD_FIELD(DestroyTowerButton) TD_FIELD(RefreshParent) TD_FIELD(button)
  TD_FIELD(gameData) TD_METHOD(RefrashTowerButton)
TD_FIELDS_END

}  // namespace td
