// Buying from shop cards, star merging and the free pieces of Sun100money.
#include "engine/core/components.h"
#include "game/board/ShopCard.h"
#include "game/board/Sun100money.h"
#include "tests/board/board_fixture.h"

namespace td {
namespace {

struct MergeTest : BoardFixture {
  // A Guitar card in the shop row, started and wired to its button.
  GuitarButton* Card(int cost = 1) {
    Object* o = scene().CreateObject("GuitarCard");
    auto* button = o->AddComponent<Button>();
    auto* card = o->AddComponent<GuitarButton>();
    card->towerPrefab = guitarOne;
    card->towerCost = cost;
    card->gameData = &gd;
    card->button = button;
    Steps();
    return card;
  }
  // Clicks a fresh card; true when it was sold (it is gone at the end of the frame).
  bool Buy(int cost = 1) {
    GuitarButton* card = Card(cost);
    Ref<Object> cardObj = &card->object();
    card->button->Click();
    Steps();  // the piece registers with its manager on its first frame
    return !cardObj;
  }
};

TEST_F(MergeTest, ThirdPurchaseMergesTheTwoOldestIntoATwoStarOnAFreeCell) {
  Build(4, 0);
  gd.Money = 10;
  ASSERT_TRUE(Buy());
  ASSERT_TRUE(Buy());
  ASSERT_EQ(Live(guitarOne).size(), 2u);
  EXPECT_EQ(guitar1->oneStarChessPieces.size(), 2u);
  EXPECT_EQ(bench[0]->tag(), "NoDownSlot");
  EXPECT_EQ(bench[1]->tag(), "NoDownSlot");

  ASSERT_TRUE(Buy(3));
  EXPECT_EQ(gd.Money, 5);
  EXPECT_TRUE(Live(guitarOne).empty());
  EXPECT_TRUE(guitar1->oneStarChessPieces.empty());
  auto two = Live(guitarTwo);
  ASSERT_EQ(two.size(), 1u);
  // Cells 0 and 1 were still taken by the merged pieces in the frame of the purchase.
  EXPECT_EQ(two[0]->position(), bench[2]->position());
  EXPECT_EQ(guitar2->twoStarChessPieces.size(), 1u);
  Steps();
  EXPECT_EQ(bench[0]->tag(), "YesDownSlot");
}

TEST_F(MergeTest, FullBenchPutsTheTwoStarWhereTheSecondMergedPieceStood) {
  Build(2, 2);
  gd.Money = 10;
  ASSERT_TRUE(Buy());
  ASSERT_TRUE(Buy());
  // The second piece goes to the board, a piece of another kind fills its bench cell.
  Object* second = Live(guitarOne)[1];
  second->SetPosition(board[1]->position());
  Steps();
  Object* bass = OnBench(bassOne, 1);
  Steps();
  ASSERT_EQ(scene().FindAllWithTag("YesDownSlot").size(), 0u);

  ASSERT_TRUE(Buy());
  EXPECT_EQ(gd.Money, 7);
  auto two = Live(guitarTwo);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0]->position(), board[1]->position());
  // A merge product starts as a bench piece wherever it stands.
  EXPECT_TRUE(Stats(two[0]).isDown);
  // The other kind's piece was not taken by the Guitar merge.
  EXPECT_FALSE(bass->pendingDestroy());
  EXPECT_EQ(Live(bassOne).size(), 1u);
}

TEST_F(MergeTest, CardNeedsTheMoneyAndAFreeCellUnlessItMerges) {
  struct Case {
    const char* what;
    int money, cost, freeCells, piecesOut;
    bool sold;
    int moneyAfter;
  };
  const Case cases[] = {
      {"exactly enough money", 3, 3, 1, 0, true, 0},
      {"one short", 2, 3, 1, 0, false, 2},
      {"bench full", 5, 1, 0, 0, false, 5},
      {"bench full but a merge needs no cell", 5, 1, 0, 2, true, 4},
      {"merge but one short", 0, 1, 0, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.ResetScene();
    bench.clear();
    Build(2, 0);
    for (int i = 0; i < c.piecesOut; ++i) OnBench(guitarOne, i);
    for (int i = c.piecesOut; i < 2 - c.freeCells; ++i) OnBench(bassOne, i);
    Steps();
    gd.Money = c.money;
    size_t towersBefore = scene().FindAllWithTag("Tower").size();
    EXPECT_EQ(Buy(c.cost), c.sold);
    EXPECT_EQ(gd.Money, c.moneyAfter);
    if (!c.sold) {
      EXPECT_EQ(scene().FindAllWithTag("Tower").size(), towersBefore);
    }
  }
}

TEST_F(MergeTest, ThreeTwoStarsWaitForAFreeBenchCellWhichFreesOnlyWithoutAFinger) {
  Build(3, 1);
  for (int i = 0; i < 3; ++i) OnBench(guitarTwo, i);
  Steps(5);
  EXPECT_EQ(guitar2->twoStarChessPieces.size(), 3u);
  EXPECT_TRUE(Live(guitarThree).empty());

  // Carry the first piece to the board and keep the finger down: the tags stay frozen.
  Object* moved = Live(guitarTwo)[0];
  engine.input().SetPointer(true, Screen(bench[0]->position()));
  Steps();
  engine.input().SetPointer(true, Screen(board[0]->position()));
  Steps(3);
  EXPECT_EQ(bench[0]->tag(), "NoDownSlot");
  EXPECT_TRUE(Live(guitarThree).empty());
  engine.input().SetPointer(false, Screen(board[0]->position()));
  Steps();  // the touch ends in this frame, so the tags still wait
  EXPECT_EQ(moved->position(), board[0]->position());
  EXPECT_TRUE(Live(guitarThree).empty());

  Steps();
  auto three = Live(guitarThree);
  ASSERT_EQ(three.size(), 1u);
  EXPECT_EQ(three[0]->position(), bench[0]->position());
  Steps();
  EXPECT_TRUE(Live(guitarTwo).empty());
  EXPECT_TRUE(guitar2->twoStarChessPieces.empty());
}

TEST_F(MergeTest, APieceSoldInTheFrameOfAMergeIsNotConsumedByIt) {
  Build(4, 0);
  gd.Money = 0;
  for (int i = 0; i < 2; ++i) OnBench(guitarTwo, i);
  Steps();
  // The third two-star piece arrives in the same frame as the first one is sold.
  Object* sold = Live(guitarTwo)[0];
  Destroy(sold);
  OnBench(guitarTwo, 2);
  Steps(3);
  EXPECT_TRUE(Live(guitarThree).empty());
  EXPECT_EQ(Live(guitarTwo).size(), 2u);
}

TEST_F(MergeTest, TowerButtonSellsWithoutMerging) {
  Build(3, 0);
  gd.Money = 2;
  for (int i = 0; i < 2; ++i) OnBench(guitarOne, i);
  Steps();
  Object* o = scene().CreateObject("PlainCard");
  auto* card = o->AddComponent<TowerButton>();
  card->towerPrefab = guitarOne;
  card->towerCost = 2;
  card->gameData = &gd;
  Steps();
  card->SpawnTower();
  Steps();
  EXPECT_EQ(gd.Money, 0);
  EXPECT_EQ(Live(guitarOne).size(), 3u);
  EXPECT_TRUE(Live(guitarTwo).empty());
}

TEST_F(MergeTest, SunGrantsBothPiecesInOneFrameWhenMoneyJumps) {
  Build(2, 0);
  Object* sunTwo = Piece<void>("sun_2", 14);
  Object* sunThree = Piece<void>("sun_3", 43);
  auto* sun = scene().CreateObject("SunGift")->AddComponent<Sun100money>();
  sun->gameData = &gd;
  sun->towerPrefab2 = sunTwo;
  sun->towerPrefab3 = sunThree;
  gd.Money = 79;
  Steps(3);
  EXPECT_TRUE(scene().FindAllWithTag("Tower").empty());

  gd.Money = 120;
  Steps();
  ASSERT_EQ(Live(sunTwo).size(), 1u);
  ASSERT_EQ(Live(sunThree).size(), 1u);
  EXPECT_EQ(Live(sunTwo)[0]->position(), bench[0]->position());
  EXPECT_EQ(Live(sunThree)[0]->position(), bench[1]->position());
  EXPECT_EQ(gd.Money, 120);
  EXPECT_FALSE(sun->CanSetSun2);
  EXPECT_FALSE(sun->CanSetSun3);

  // Once per lifetime: money falling and rising again grants nothing more.
  Destroy(Live(sunTwo)[0]);
  gd.Money = 0;
  Steps(2);
  gd.Money = 200;
  Steps(2);
  EXPECT_TRUE(Live(sunTwo).empty());
}

TEST_F(MergeTest, SunGrantWaitsForAFreeCell) {
  Build(1, 0);
  Object* sunTwo = Piece<void>("sun_2", 14);
  OnBench(bassOne, 0);
  auto* sun = scene().CreateObject("SunGift")->AddComponent<Sun100money>();
  sun->gameData = &gd;
  sun->towerPrefab2 = sunTwo;
  gd.Money = 90;
  Steps(3);
  EXPECT_TRUE(Live(sunTwo).empty());
  EXPECT_TRUE(sun->CanSetSun2);
  Destroy(Live(bassOne)[0]);
  Steps(2);
  EXPECT_EQ(Live(sunTwo).size(), 1u);
}

TEST(BoardData, AStageWiresCardsManagersAndPiecesByTheirDataNames) {
  RegisterBoardOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/tests/board/fixtures", 5}};
  ASSERT_TRUE(engine.LoadSceneNow("Board")) << engine.lastError();
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  gd.Money = 3;
  engine.Step();
  for (const char* card : {"Canvas/Card0/Face", "Canvas/Card1/Face", "Canvas/Card2/Face"}) {
    Object* face = engine.scene().Find(card);
    ASSERT_NE(face, nullptr);
    face->GetComponent<Button>()->Click();
    engine.Step();
  }
  EXPECT_EQ(gd.Money, 0);
  engine.Step();  // the merged pieces are gone after the frame
  std::vector<Object*> towers = engine.scene().FindAllWithTag("Tower");
  ASSERT_EQ(towers.size(), 1u);
  EXPECT_EQ(towers[0]->name, "guitar_2(Clone)");
  EXPECT_EQ(towers[0]->position(), engine.scene().Find("Bench2")->position());
}

TEST(BoardNames, EveryFamilyIsRegisteredUnderItsDataName) {
  RegisterBoardOnce();
  const auto& r = ComponentRegistry::Get();
  const char* kinds[] = {"Camera", "Clock", "Computer", "Earphone", "Ipad", "Phone", "TV", "Deagle", "grenade",
                         "MaGun", "MagicGun", "Rifle", "Shotgun", "Sniper", "Round", "Triangle", "Bass", "Brass",
                         "Drum", "ElecMusic", "Guitar", "Harmonica", "Piano", "Violin", "Earth", "Jupiter", "Mars",
                         "Neptune", "Saturn", "Sun", "Uranus"};
  for (std::string k : kinds) {
    for (const char* role : {"Merge1", "Merge2", "Piece1", "Piece2"}) EXPECT_TRUE(r.Has(k + role)) << k << role;
    if (k != "Triangle") {
      EXPECT_TRUE(r.Has(k + "Button")) << k;
    }
  }
  EXPECT_TRUE(r.Has("VenusButton"));
  EXPECT_FALSE(r.Has("TriangleButton"));
  EXPECT_FALSE(r.Has("VenusMerge1"));
  // The Venus card merges Triangle pieces.
  auto card = r.Create("VenusButton");
  EXPECT_NE(dynamic_cast<KindButton<Kind::Triangle>*>(card.get()), nullptr);
  for (const char* name : {"TowerButton", "Sun100money", "DownSlot", "Slot", "TowerDragHandler", "TowerSet",
                           "DraggableObject"})
    EXPECT_TRUE(r.Has(name)) << name;
}

}  // namespace
}  // namespace td
