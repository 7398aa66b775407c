// TV: physical bullets, fighters summoned into three places with full energy, their explosion,
// and what the clock stop, the preparation phase, moving and selling the tower do to them.
#include <algorithm>

#include "engine/data/templates.h"
#include "game/board/ChessFamilies.h"
#include "game/bonds/ElectricBonus.h"
#include "game/bonds/StatBonuses.h"
#include "game/match/RefrashButton.h"
#include "game/towers/devices/tv.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

struct TVTest : KindsFixture {
  TVTower* tv = nullptr;
  TowerDefault* rec = nullptr;

  // A TV at `at` that summons the shipped fighter; its record's magic 50 and skill rate 80 make
  // an explosion of 40.
  void Build(Vec3 at = {0, 0, 0}) {
    tv = MakeTower<TVTower>(at);
    tv->fighterPrefab = engine.templates().Get("fighters/tv");
    tv->fighterMaxhealth = 150;
    tv->gameData = data;
    rec = tv->GetComponent<TowerDefault>();
    rec->basicmagic = 50;
    rec->SkilldamageRate = 80;
    rec->BasicattackSpeed = 5;
  }
  std::vector<TVfighter*> Fighters() { return scene().FindObjectsOfType<TVfighter>(); }
  TVfighter* InSlot(int k) {
    Object* o = tv->fighters[k].get();
    return o ? o->GetComponent<TVfighter>() : nullptr;
  }
  static FighterDefault& Record(StandardFighter* f) { return *f->GetComponent<FighterDefault>(); }
  static Object* Holder(Object* enemy) { return Stats(enemy).blocktarget.get(); }
  // A summoned fighter kept where it is: it does not walk.
  TVfighter* StandingFighter() {
    rec->MAXCD = 0;
    Frames(2);
    TVfighter* f = InSlot(0);
    if (!f) return nullptr;
    Record(f).speed = 0;
    rec->MAXCD = 1000;  // no second summon during the test
    return f;
  }
};

TEST_F(TVTest, ShootsEveryStepAndSummonsIntoPlacesZeroOneTwoThenKeepsTrying) {
  Build({2, 3, 0});
  tv->ProjPrefab = MakeBullet<TVProjectile>();
  rec->MAXCD = 3;
  MakeEnemy({4, 3, 0}, 10);
  // After each step: attacks made, energy, fighters alive.
  struct Step {
    int attacks, cd;
    size_t fighters;
  };
  std::vector<Step> seen;
  int last = 0;
  for (int f = 0; f < 60 * 5 && seen.size() < 18; ++f) {
    Frames(1);
    if (rec->AttackCount == last) continue;
    last = rec->AttackCount;
    seen.push_back({rec->AttackCount, rec->CD, Fighters().size()});
  }
  ASSERT_EQ(seen.size(), 18u);
  const Step want[] = {{1, 1, 0},  {2, 2, 0},  {3, 3, 0},  {4, 0, 1},  {5, 1, 1},  {6, 2, 1},
                       {7, 3, 1},  {8, 0, 2},  {9, 1, 2},  {10, 2, 2}, {11, 3, 2}, {12, 0, 3},
                       {13, 1, 3}, {14, 2, 3}, {15, 3, 3}, {16, 3, 3}, {17, 3, 3}, {18, 3, 3}};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    EXPECT_EQ(seen[i].attacks, want[i].attacks);
    EXPECT_EQ(seen[i].cd, want[i].cd);
    EXPECT_EQ(seen[i].fighters, want[i].fighters);
  }
  // Below the tower, up left and up right of it; a fourth has nowhere to go.
  const Vec3 homes[] = {{2, 2.3f, 0}, {1.5f, 3.5f, 0}, {2.5f, 3.5f, 0}};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(InSlot(k)) << k;
    EXPECT_NEAR(Distance(InSlot(k)->startposition, homes[k]), 0, 1e-5) << k;
  }
  EXPECT_EQ(tv->AddToFirstEmptySlot(scene().CreateObject("extra")), -1);
}

TEST_F(TVTest, SummonedFighterTakesItsHealthDefenceAndBlastFromTheTower) {
  Build();
  rec->MAXCD = 0;
  MakeEnemy({3, 0, 0}, 10);
  Frames(2);
  TVfighter* f = InSlot(0);
  ASSERT_TRUE(f);
  FighterDefault& d = Record(f);
  EXPECT_EQ(d.towerDefault.get(), rec);
  EXPECT_EQ(f->towerDefault.get(), rec);
  EXPECT_FLOAT_EQ(d.MaxHealth, 150);
  EXPECT_FLOAT_EQ(d.health, 150);
  EXPECT_FLOAT_EQ(d.basicmagicdefence, 5);
  EXPECT_FLOAT_EQ(d.basicdamage, 40);
  EXPECT_EQ(f->object().tag(), "Fighter");
  // Its art faces left: walking right it is mirrored, its health bar is not.
  Frames(5);
  EXPECT_EQ(f->object().localScale, (Vec3{-1, 1, 1}));
  Object* bar = f->object().FindChild("HealthCanvas");
  ASSERT_TRUE(bar);
  EXPECT_GT(bar->lossyScale().x, 0);
}

// The blast: magic damage, the fighter's damage (raised by the Summon bond, as for any striker)
// through the crit roll, on every enemy less than 1.2 away; the tower is credited and its shown
// total follows.
TEST_F(TVTest, ExplosionHitsEveryEnemyWithinItsRadiusWithMagicDamage) {
  struct Case {
    float summonRate, blast;
  } cases[] = {{0, 40}, {0.5f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Summon rate " + std::to_string(c.summonRate));
    engine.ResetScene();
    engine.audio().ClearPlayed();
    Build();
    rec->SummonRate = c.summonRate;
    Object* under = MakeEnemy({0, -0.7f, 0}, 10);
    TVfighter* f = StandingFighter();
    ASSERT_TRUE(f);
    Object* inside = MakeEnemy({1.19f, -0.7f, 0}, 20, 1000);
    inside->GetComponent<EnemyDefault>()->magicdefance = 50;
    Object* outside = MakeEnemy({0, -0.7f - 1.21f, 0}, 30);
    Frames(1);
    const float before = rec->Totaldamage;
    Ref<Object> fighter = &f->object();
    Record(f).TakeDamage(1000, 3);
    EXPECT_EQ(fighter->tag(), "Dyingfighter");
    Frames(1);
    EXPECT_FALSE(fighter);
    EXPECT_FLOAT_EQ(Lost(under), c.blast);
    EXPECT_FLOAT_EQ(Lost(inside), c.blast / 2);
    EXPECT_FLOAT_EQ(Lost(outside), 0);
    EXPECT_FLOAT_EQ(rec->Totaldamage - before, c.blast * 1.5f);
    EXPECT_FLOAT_EQ(rec->TotaldamageShow, rec->Totaldamage);
    EXPECT_NE(scene().Find("tv_boom(Clone)"), nullptr);
    EXPECT_EQ(PlayedCount("sfx_tv_boom"), 1);
    EXPECT_FALSE(tv->fighters[0]);  // its place is free again
  }
}

// Everything the clock stop freezes resumes where it stopped: a fighter whose health ran out
// during the stop explodes when it ends. Between waves it is healed before it can explode.
TEST_F(TVTest, ClockStopDelaysTheExplosionAndThePreparationPhaseHealsIt) {
  for (bool clock : {true, false}) {
    SCOPED_TRACE(clock ? "clock stop" : "preparation");
    engine.ResetScene();
    Build();
    Object* enemy = MakeEnemy({0, -0.7f, 0}, 10);
    TVfighter* f = StandingFighter();
    ASSERT_TRUE(f);
    Ref<Object> fighter = &f->object();
    if (clock) data->isclock = true;
    else data->ispreparing = true;
    Record(f).TakeDamage(1000, 3);
    Frames(60);
    ASSERT_TRUE(fighter);
    EXPECT_FLOAT_EQ(Lost(enemy), 0);
    data->isclock = false;
    data->ispreparing = false;
    Frames(1);
    if (clock) {
      EXPECT_FALSE(fighter);
      EXPECT_FLOAT_EQ(Lost(enemy), 40);
    } else {
      EXPECT_TRUE(fighter);
      EXPECT_FLOAT_EQ(Record(f).health, 150);
      EXPECT_FLOAT_EQ(Lost(enemy), 0);
    }
  }
}

TEST_F(TVTest, MovingTheTowerBetweenWavesTakesItsFightersHomesAlong) {
  Build();
  rec->MAXCD = 0;
  MakeEnemy({3, 0, 0}, 10);
  Frames(30);
  ASSERT_EQ(Fighters().size(), 3u);
  data->ispreparing = true;
  tv->object().SetPosition({-2, 1, 0});
  Frames(1);
  const Vec3 homes[] = {{-2, 0.3f, 0}, {-2.5f, 1.5f, 0}, {-1.5f, 1.5f, 0}};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(InSlot(k));
    EXPECT_NEAR(Distance(InSlot(k)->object().position(), homes[k]), 0, 1e-5) << k;
  }
}

TEST_F(TVTest, SellingTheTowerRemovesItsFightersAtOnceWithoutExplosions) {
  Build();
  rec->MAXCD = 0;
  Object* enemy = MakeEnemy({0.5f, -0.7f, 0}, 10);
  Frames(30);
  ASSERT_EQ(Fighters().size(), 3u);
  const float lost = Lost(enemy);
  engine.Destroy(&tv->object());
  Frames(1);
  EXPECT_TRUE(Fighters().empty());
  EXPECT_TRUE(scene().FindAllWithTag("Fighter").empty());
  EXPECT_EQ(scene().Find("tv_boom(Clone)"), nullptr);
  EXPECT_FLOAT_EQ(Lost(enemy), lost);
  EXPECT_FALSE(Holder(enemy));
}

// The bullet credits the tower's total when it lands; the shown total catches up when the tower
// fires its next one.
TEST_F(TVTest, BulletIsPhysicalAndTheShownTotalFollowsWhenTheTowerFires) {
  Build();
  tv->ProjPrefab = MakeBullet<TVProjectile>(30);
  rec->MAXCD = 100;
  rec->BasicattackSpeed = 1;
  rec->damageType = 2;
  Object* e = MakeEnemy({2, 0, 0}, 10, 1000, 50);
  Frames(20);
  EXPECT_FLOAT_EQ(Lost(e), 5);  // 10 through 50 % physical defence
  EXPECT_FLOAT_EQ(rec->Totaldamage, 5);
  EXPECT_FLOAT_EQ(rec->TotaldamageShow, 0);
  Frames(45);
  EXPECT_EQ(rec->AttackCount, 2);
  EXPECT_FLOAT_EQ(rec->TotaldamageShow, 5);
}

// The kind as the game ships it: a tier-3 device of the Electric and Summon bonds at three stars,
// sold from stage 1's tier-3 cards and merged by its managers.
TEST(TVData, PiecesCardFighterAndStageListsAreShipped) {
  RegisterGameComponents();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", 1});
  struct Piece {
    const char* name;
    int star, sell, fighterHealth;
  } pieces[] = {{"towers/tv_1", 1, 3, 200}, {"towers/tv_2", 2, 8, 360}, {"towers/tv_3", 3, 25, 640}};
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.name);
    std::string error;
    Object* t = engine.templates().Get(p.name, &error);
    ASSERT_TRUE(t) << error;
    auto* d = t->GetComponent<TowerDefault>();
    auto* tower = t->GetComponent<TVTower>();
    ASSERT_TRUE(d && tower);
    EXPECT_EQ(d->towername, "TV");
    EXPECT_EQ(d->Star, p.star);
    EXPECT_EQ(d->sellmoney, p.sell);
    EXPECT_EQ(d->bondname, (std::vector<std::string>{"Electric", "Summon"}));
    EXPECT_TRUE(t->GetComponent<ElectricBonus>() && t->GetComponent<SummonBonus>());
    EXPECT_EQ(tower->fighterMaxhealth, p.fighterHealth);
    EXPECT_EQ(tower->fighters.size(), 3u);
    EXPECT_EQ(t->GetComponent<TVPiece1>() != nullptr, p.star == 1);
    EXPECT_EQ(t->GetComponent<TVPiece2>() != nullptr, p.star == 2);
    ASSERT_TRUE(tower->fighterPrefab);
    Object* fighter = tower->fighterPrefab.get();
    EXPECT_EQ(fighter->tag(), "Fighter");
    auto* shape = fighter->GetComponent<Collider>();
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->enabled());  // switched on at its first frame, home
    EXPECT_EQ(fighter->GetComponent<FighterDefault>()->fighterType, FighterDefault::kStriker);
    EXPECT_TRUE(fighter->GetComponent<TVfighter>()->Bomb);
  }
  Object* card = engine.templates().Get("cards/tv");
  ASSERT_TRUE(card);
  auto* button = card->GetComponent<TVButton>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->towerCost, 3);

  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(std::any_of(shop->TowerButton3.begin(), shop->TowerButton3.end(),
                          [](const Ref<Object>& c) { return c && c->GetComponent<TVButton>(); }));
  Object* merges = engine.scene().Find("ChessMergeManager");
  ASSERT_TRUE(merges);
  ASSERT_TRUE(merges->GetComponent<TVMerge1>() && merges->GetComponent<TVMerge2>());
  EXPECT_EQ(merges->GetComponent<TVMerge1>()->twoStarPrefab->name, "tv_2");
  EXPECT_EQ(merges->GetComponent<TVMerge2>()->threeStarPrefab->name, "tv_3");
}

}  // namespace
}  // namespace td::testing_core
