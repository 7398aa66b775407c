#pragma once
// The shop's tier odds beside the level button: five percentages, tier 1 to 5, for the level the
// player is at, read from the same cumulative thresholds the shop row draws its cards with. With
// the colour-blind marks on, each row's tier badge becomes its tier's shape.
#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"
#include "game/match/PlayerOptions.h"

namespace td {

// Chance in whole percent of each tier (entry k: tier k + 1) for one draw of the shop row. A
// threshold below an earlier one adds nothing (at low levels the unused ones are still 0), and
// whatever the four thresholds leave goes to tier 5.
std::array<int, 5> TierChances(const GameData& data);

class ShopOdds : public Behaviour {
 public:
  Ref<GameData> gameData;
  std::vector<Ref<Text>> oddsTexts;     // entry k: tier k + 1
  std::vector<Ref<Image>> tierBadges;   // entry k: the badge before tier k + 1's number
  std::vector<SpriteRef> plainBadges;   // the badges' pictures without the marks
  std::vector<SpriteRef> tierMarks;     // and with them
  Ref<PlayerOptions> options;

  // After every Update, so a level bought this frame already shows.
  void LateUpdate() override;

  TD_REFLECT(ShopOdds)

 private:
  std::array<int, 5> shown_{-1, -1, -1, -1, -1};
  int shownMarks_ = -1;
};

}  // namespace td
