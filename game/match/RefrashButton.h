#pragma once
// The shop row: five tower cards drawn from five cost tiers with the level's odds. A paid
// refresh costs 2; after every wave the row is redrawn for free.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"

namespace td {

// The cost tier (1 to 5) a draw r in [0, 1] falls into with the current odds. Thresholds are
// exclusive: r equal to odds1 is already tier 2, and r = 1 at low levels passes them all.
int ShopTier(const GameData& data, float r);

class RefrashButton : public Behaviour {
 public:
  static constexpr int kRefreshCost = 2;

  std::vector<Ref<Object>> TowerButton1, TowerButton2, TowerButton3, TowerButton4, TowerButton5;
  std::vector<Ref<Object>> DestroyTowerButton;
  Ref<Object> RefreshParent;  // the row; the cards are its children
  Ref<Button> button;
  Ref<GameData> gameData;

  void Start() override;

  // Paid redraw (the button's click action): needs 2 money.
  void RefrashTowerButton();
  // Free redraw after every wave.
  void RefrashTowerButtonWithOutMoney();

  // Every tier must list at least one card: a draw from an empty tier would have nothing to show.
  void ValidateData(std::vector<DataProblem>& problems) const override;

  // The card list of a tier (1 to 5); the tier-1 list for anything else.
  const std::vector<Ref<Object>>& TierList(int tier) const;

  TD_REFLECT(RefrashButton)

 private:
  void ClearRow();
  void DrawRow();
  // Creates a random card of the list in slot `slot` (0 to 4); an empty list leaves it empty.
  void PlaceCard(const std::vector<Ref<Object>>& cards, int slot);
};

}  // namespace td
