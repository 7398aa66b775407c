// The tier odds shown beside the level button are the odds the shop row draws with.
#include <array>
#include <cmath>

#include "game/match/LevelupButton.h"
#include "game/match/PlayerOptions.h"
#include "game/match/RefrashButton.h"
#include "game/match/ShopOdds.h"
#include "tests/match/match_fixture.h"

namespace td {
namespace {

struct LevelOdds {
  int level;
  std::array<int, 5> percent;  // tier 1..5, as the level table lists them
};
const LevelOdds kLevels[] = {
    {2, {100, 0, 0, 0, 0}},   {3, {75, 25, 0, 0, 0}},   {4, {55, 30, 15, 0, 0}},
    {5, {45, 33, 20, 2, 0}},  {6, {30, 40, 25, 5, 0}},  {7, {19, 30, 40, 10, 1}},
    {8, {18, 25, 32, 22, 3}}, {9, {15, 20, 25, 30, 10}}, {10, {5, 10, 20, 40, 25}},
};

// Levels are reached one after another during a match, so an unused threshold keeps the value
// an earlier level left (0 from the stage start at the lowest levels).
void ReachLevel(GameData& gd, int level) {
  gd.odds1 = 1;
  gd.odds2 = gd.odds3 = gd.odds4 = 0;
  for (int l = 2; l <= level; ++l) ApplyLevelRow(gd, l);
}

using ShopOddsTest = MatchFixture;

TEST_F(ShopOddsTest, ChancesEqualTheLevelTableAndTheShopsOwnDraws) {
  for (const LevelOdds& row : kLevels) {
    ReachLevel(gd, row.level);
    EXPECT_EQ(TierChances(gd), row.percent) << "level " << row.level;
    // The same share of draws falls in each tier when the shop row itself sorts them.
    std::array<int, 5> drawn{};
    const int n = 10000;
    for (int i = 0; i < n; ++i) ++drawn[static_cast<size_t>(ShopTier(gd, (i + 0.5f) / n) - 1)];
    for (size_t t = 0; t < 5; ++t) EXPECT_EQ(std::lround(drawn[t] * 100.0 / n), row.percent[t]) << "level " << row.level << " tier " << t + 1;
  }
}

TEST_F(ShopOddsTest, LabelsFollowTheLevelAndTheBadgesTheMarksFlag) {
  PlayerOptions& options = *engine.assets().Get<PlayerOptions>("PlayerOptions");
  auto* odds = Add<ShopOdds>("Odds");
  odds->options = &options;
  for (int t = 1; t <= 5; ++t) {
    odds->oddsTexts.push_back(Label("Chance"));
    odds->tierBadges.push_back(scene().CreateObject("Badge")->AddComponent<Image>());
    odds->plainBadges.push_back({"badge" + std::to_string(t)});
    odds->tierMarks.push_back({"shape" + std::to_string(t)});
  }
  auto shown = [&] {
    std::array<std::string, 5> out;
    for (size_t t = 0; t < 5; ++t) out[t] = odds->oddsTexts[t]->text;
    return out;
  };
  for (int level : {3, 7, 10}) {
    ReachLevel(gd, level);
    Steps(1);
    std::array<std::string, 5> want;
    for (size_t t = 0; t < 5; ++t) want[t] = std::to_string(kLevels[level - 2].percent[t]) + "%";
    EXPECT_EQ(shown(), want) << "level " << level;
  }
  EXPECT_EQ(odds->tierBadges[4]->sprite.name, "badge5");
  options.colourBlindMarks = true;
  Steps(1);
  EXPECT_EQ(odds->tierBadges[0]->sprite.name, "shape1");
  EXPECT_EQ(odds->tierBadges[4]->sprite.name, "shape5");
}

}  // namespace
}  // namespace td
