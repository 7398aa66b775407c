// What a shop card shows besides its price: the copies of its kind owned toward the next star,
// and its tier's shape when the colour-blind marks are on.
#include "engine/core/components.h"
#include "game/board/CardMarks.h"
#include "game/match/PlayerOptions.h"
#include "tests/board/board_fixture.h"

namespace td {
namespace {

struct CardMarksTest : BoardFixture {
  PlayerOptions& options = *engine.assets().Get<PlayerOptions>("PlayerOptions");

  // A Guitar card as the shop row shows it: its button, three pips and the tier badge.
  CardMarks* Card(int cost = 1) {
    Object* o = scene().CreateObject("GuitarCard");
    auto* marks = o->AddComponent<CardMarks>();
    auto* button = o->AddComponent<Button>();
    auto* card = o->AddComponent<GuitarButton>();
    card->towerPrefab = guitarOne;
    card->towerCost = cost;
    card->gameData = &gd;
    card->button = button;
    for (int i = 0; i < 3; ++i) marks->pips.push_back(scene().CreateObject("Pip", o)->AddComponent<Image>());
    marks->pipOwned = {"owned"};
    marks->pipMissing = {"missing"};
    marks->tierBadge = scene().CreateObject("Tier", o)->AddComponent<Image>();
    marks->tierBadge->sprite = {"badge"};
    for (int t = 1; t <= 5; ++t) marks->tierMarks.push_back({"shape" + std::to_string(t)});
    marks->options = &options;
    Steps();
    return marks;
  }
  static void Buy(CardMarks* card) { card->GetComponent<GuitarButton>()->button->Click(); }
  // How many pips show an owned piece, and that the rest show a missing one.
  static int Filled(const CardMarks* card) {
    int n = 0;
    for (const Ref<Image>& pip : card->pips) {
      if (pip->sprite.name == "owned") ++n;
      else EXPECT_EQ(pip->sprite.name, "missing");
    }
    return n;
  }
};

TEST_F(CardMarksTest, PipsCountBenchAndBoardPiecesAndEmptyAfterAMerge) {
  Build(4, 2);
  gd.Money = 20;
  CardMarks* shown = Card();  // stays in the row the whole time
  EXPECT_EQ(Filled(shown), 0);

  Buy(Card());
  Steps();  // the piece joins its kind on its first frame
  EXPECT_EQ(Filled(shown), 1);

  // A piece on the board counts as well as one on the bench.
  Live(guitarOne)[0]->SetPosition(board[0]->position());
  Buy(Card());
  Steps();
  EXPECT_EQ(Filled(shown), 2);
  // Another kind's piece does not count for the Guitar.
  OnBench(bassOne, 3);
  Steps();
  EXPECT_EQ(Filled(shown), 2);

  // The third purchase merges the two: the pips show the frame of the merge.
  Buy(Card());
  Steps();
  ASSERT_EQ(Live(guitarTwo).size(), 1u);
  EXPECT_EQ(Filled(shown), 0);

  // A sold piece is gone from the pips in the frame it is sold.
  Buy(Card());
  Steps(2);
  ASSERT_EQ(Filled(shown), 1);
  engine.Destroy(Live(guitarOne)[0]);
  Steps();
  EXPECT_EQ(Filled(shown), 0);
}

TEST_F(CardMarksTest, TierShapeFollowsTheColourBlindFlagAtOnce) {
  Build(2, 0);
  CardMarks* tier3 = Card(3);
  EXPECT_EQ(tier3->tierBadge->sprite.name, "badge");
  options.colourBlindMarks = true;
  Steps();
  EXPECT_EQ(tier3->tierBadge->sprite.name, "shape3");
  options.colourBlindMarks = false;
  Steps();
  EXPECT_EQ(tier3->tierBadge->sprite.name, "badge");
}

}  // namespace
}  // namespace td
