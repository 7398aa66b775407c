// The shop row, the level and experience, and money: odds thresholds, level-ups, refresh and
// experience prices, the money manager and the developer control.
#include "game/match/CurrencyManager.h"
#include "game/match/LevelupButton.h"
#include "game/match/RefrashButton.h"
#include "tests/match/match_fixture.h"

namespace td {
namespace {

struct ShopRow : MatchFixture {
  RefrashButton* shop = nullptr;
  Object* row = nullptr;
  // One card template per tier, named after its tier.
  void Build(bool emptyTopTier = false) {
    shop = Add<RefrashButton>("Refresh");
    row = scene().CreateObject("Row");
    shop->RefreshParent = row;
    std::vector<Ref<Object>>* tiers[] = {&shop->TowerButton1, &shop->TowerButton2, &shop->TowerButton3,
                                         &shop->TowerButton4, &shop->TowerButton5};
    for (int t = 0; t < 5; ++t) {
      if (emptyTopTier && t == 4) continue;
      Object* card = Template("tier" + std::to_string(t + 1));
      card->AddComponent<RectTransform>();
      tiers[t]->push_back(card);
    }
  }
  // The cards on offer after this frame's destructions.
  std::vector<Object*> Cards() {
    std::vector<Object*> out;
    for (Object* c : row->children())
      if (!c->pendingDestroy()) out.push_back(c);
    return out;
  }
};

TEST_F(ShopRow, TierThresholdsAreExclusive) {
  struct Case {
    int level;
    float r;
    int tier;
  } cases[] = {
      {2, 0, 1},     {2, 0.999f, 1}, {2, 1, 5},  // past every threshold at low levels
      {3, 0.7499f, 1}, {3, 0.75f, 2}, {3, 1, 5},
      {4, 0.55f, 2}, {4, 0.85f, 3},  {4, 1, 5},
      {5, 0.98f, 4}, {5, 1, 5},
      {7, 0.19f, 2}, {7, 0.49f, 3},  {7, 0.89f, 4}, {7, 0.99f, 5},
      {10, 0.0499f, 1}, {10, 0.05f, 2}, {10, 0.35f, 4}, {10, 0.7499f, 4}, {10, 0.75f, 5},
  };
  for (const Case& c : cases) {
    // Reach the level the way play does, so the thresholds a row leaves untouched stay at 0.
    GameData data;
    data.odds1 = 1;
    for (int l = 2; l <= c.level; ++l) ApplyLevelRow(data, l);
    EXPECT_EQ(ShopTier(data, c.r), c.tier) << "level " << c.level << " r " << c.r;
  }
}

TEST_F(ShopRow, FirstRowIsTierOneInTheFiveSlots) {
  Build();
  gd.odds1 = 0;  // any drawn card would be tier 2 or more
  scene().CreateObject("old card", row);
  engine.Step();
  std::vector<Object*> cards = Cards();
  ASSERT_EQ(cards.size(), 5u);
  float x = -1270;
  for (Object* c : cards) {
    EXPECT_EQ(c->name, "tier1(Clone)");
    EXPECT_EQ(c->GetComponent<RectTransform>()->anchoredPosition, (Vec2{x, -20}));
    x += 255;
  }
}

TEST_F(ShopRow, PaidRefreshNeedsTwoMoneyAndReplacesTheWholeRow) {
  Build();
  engine.Step();
  std::vector<Object*> first = Cards();
  struct Case {
    int money, after;
    bool redrawn;
  } cases[] = {{1, 1, false}, {2, 0, true}, {7, 5, true}};
  for (const Case& c : cases) {
    gd.Money = c.money;
    std::vector<Object*> before = Cards();
    shop->RefrashTowerButton();
    EXPECT_EQ(gd.Money, c.after) << c.money;
    EXPECT_EQ(Cards().size(), 5u);
    EXPECT_EQ(Cards() != before, c.redrawn) << c.money;
    engine.Step();
  }
  // The free redraw after a wave costs nothing, even when broke.
  gd.Money = 0;
  std::vector<Object*> before = Cards();
  shop->RefrashTowerButtonWithOutMoney();
  EXPECT_EQ(gd.Money, 0);
  EXPECT_NE(Cards(), before);
  EXPECT_EQ(Cards().size(), 5u);
  // The refresh button itself pays for a redraw.
  Button* button = shop->object().AddComponent<Button>();
  shop->button = button;
  shop->Start();
  gd.Money = 2;
  button->Click();
  EXPECT_EQ(gd.Money, 0);
}

TEST_F(ShopRow, LevelOddsDecideTheTierAndAnEmptyTierLeavesItsSlotEmpty) {
  Build(/*emptyTopTier=*/true);
  engine.Step();
  // With every threshold at 0 each draw is tier 5, whose list is empty here.
  gd.odds1 = gd.odds2 = gd.odds3 = gd.odds4 = 0;
  shop->RefrashTowerButtonWithOutMoney();
  EXPECT_TRUE(Cards().empty());
  gd.odds4 = 1.5f;  // every draw tier 4
  shop->RefrashTowerButtonWithOutMoney();
  ASSERT_EQ(Cards().size(), 5u);
  for (Object* c : Cards()) EXPECT_EQ(c->name, "tier4(Clone)");
}

struct Levels : MatchFixture {
  LevelupButton* level = nullptr;
  Text* label = nullptr;
  void SetUp() override {
    level = Add<LevelupButton>("Experience");
    label = Label();
    level->exeText = label;
    engine.Step();
  }
};

TEST_F(Levels, StageStartResetsLevelAndOdds) {
  EXPECT_EQ(gd.Level, 2);
  EXPECT_EQ(gd.exe, 0);
  EXPECT_EQ(gd.Maxexe, 2);
  EXPECT_EQ(gd.odds1, 1);
  EXPECT_EQ(gd.odds2, 0);
  EXPECT_EQ(label->text, "0/2");
}

TEST_F(Levels, BuyingExperience) {
  struct Case {
    int money, lvl, exe, maxexe;
    int moneyAfter, levelAfter, exeAfter, maxexeAfter;
  } cases[] = {
      {4, 2, 0, 2, 0, 3, 2, 6},       // 4 >= 2: one level, the excess carries over
      {3, 2, 0, 2, 3, 2, 0, 2},       // too poor: nothing bought
      {100, 3, 5, 6, 96, 4, 3, 10},   // never two levels in one click
      {100, 10, 0, 80, 100, 10, 0, 80},  // nothing to buy at the top
  };
  for (const Case& c : cases) {
    gd.Money = c.money;
    gd.Level = c.lvl;
    gd.exe = c.exe;
    gd.Maxexe = c.maxexe;
    level->Levelup();
    EXPECT_EQ(gd.Money, c.moneyAfter) << c.money << " money at level " << c.lvl;
    EXPECT_EQ(gd.Level, c.levelAfter) << c.money << " money at level " << c.lvl;
    EXPECT_EQ(gd.exe, c.exeAfter) << c.money << " money at level " << c.lvl;
    EXPECT_EQ(gd.Maxexe, c.maxexeAfter) << c.money << " money at level " << c.lvl;
  }
  // The button is wired to it.
  gd.Level = 2;
  gd.exe = 0;
  gd.Money = 4;
  level->object().AddComponent<Button>();
  level->Start();
  level->button->Click();
  EXPECT_EQ(gd.Level, 3);
}

TEST_F(Levels, WaveExperienceClimbsOneLevelAtATimeAndStopsAtTen) {
  std::vector<int> levels;
  for (int wave = 0; wave < 300; ++wave) {
    int before = gd.Level;
    level->LevelupAuto();
    EXPECT_LE(gd.Level - before, 1);
    if (gd.Level != before) levels.push_back(gd.Level);
  }
  EXPECT_EQ(levels, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(gd.Maxexe, 80);
  EXPECT_FLOAT_EQ(gd.odds1, 0.05f);
  EXPECT_FLOAT_EQ(gd.odds4, 0.75f);
  engine.Step();
  EXPECT_EQ(label->text, "10");

  // Level 9 with 78 of 80: one wave reaches 10 with nothing left over.
  gd.Level = 9;
  gd.exe = 78;
  gd.Maxexe = 80;
  level->LevelupAuto();
  EXPECT_EQ(gd.Level, 10);
  EXPECT_EQ(gd.exe, 0);
  level->LevelupAuto();
  EXPECT_EQ(gd.exe, 0);
}

TEST_F(Levels, ExperienceLabel) {
  gd.Level = 4;
  gd.exe = 3;
  gd.Maxexe = 6;
  engine.Step();
  EXPECT_EQ(label->text, "3/6");
}

TEST_F(Levels, DeveloperControlRaisesLevelWithoutItsRow) {
  auto* dev = Add<MoneyButton>("Developer");
  dev->object().AddComponent<Button>();
  engine.Step();
  dev->button->Click();
  EXPECT_EQ(gd.Money, 1005);
  EXPECT_EQ(gd.Level, 3);
  EXPECT_EQ(gd.Maxexe, 2);
  EXPECT_EQ(gd.odds1, 1);
  // The next level operation applies the row of the level then current.
  gd.exe = 0;
  level->LevelupAuto();
  EXPECT_EQ(gd.Level, 4);
  EXPECT_EQ(gd.exe, 0);
  EXPECT_EQ(gd.Maxexe, 10);
  // No cap: past 10 the table changes nothing.
  gd.Level = 10;
  dev->SpawnTower();
  level->Levelup();
  EXPECT_EQ(gd.Level, 11);
  EXPECT_EQ(gd.Maxexe, 10);
}

TEST_F(Levels, MoneyManagerResetsAndShowsMoney) {
  gd.Money = 99;
  gd.isclock = true;
  for (bool developer : {false, true}) {
    engine.ResetScene();
    auto* money = Add<CurrencyManager>("Money");
    money->moneyText = Label();
    money->botton = scene().CreateObject("Developer");
    money->DeveloperMode = developer;
    engine.Step();
    EXPECT_EQ(gd.Money, 5);
    EXPECT_FALSE(gd.isclock);
    EXPECT_EQ(money->botton->activeSelf(), developer);
    EXPECT_EQ(money->moneyText->text, "5");
    money->SpendMoney(3);
    money->AddMoney(10);
    engine.Step();
    EXPECT_EQ(money->moneyText->text, "12");
  }
}

}  // namespace
}  // namespace td

namespace td {
namespace {

TEST_F(ShopRow, AnEmptyTierListInTheDataIsALoadError) {
  EXPECT_FALSE(engine.LoadSceneNow("EmptyTier"));
  EXPECT_NE(engine.lastError().find("scenes/EmptyTier.json: objects[0].components[0] (RefrashButton).TowerButton4: "
                                    "expected a non-empty list of card templates"),
            std::string::npos)
      << engine.lastError();
}

}  // namespace
}  // namespace td
