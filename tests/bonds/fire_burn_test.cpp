// Fire seekers and the burns they light: which enemy a seeker takes, one burn per enemy, the
// summed true damage every second, and burns that go on through death frames.
#include "game/bonds/FireBonus.h"
#include "game/bonds/FireBonusTower.h"
#include "game/bonds/FireOnEnemy.h"
#include "game/bonds/FireToEnemy.h"
#include "tests/bonds/fire_fixture.h"

namespace td::fire_testing {
namespace {

struct FireBurnTest : FireElectricFixture {
  Bond* fire = MakeBond("Fire", 4);

  FireToEnemy* MakeSeeker() { return scene().CreateObject("FireSeeker")->AddComponent<FireToEnemy>(); }
  static size_t Burns(const Enemy* e) { return e->object().GetComponents<FireOnEnemy>().size(); }
  static float Health(const Enemy* e) { return e->enemyDefault->currentHealth; }
  // Three Fire-bond towers whose shares are 4, 5 and 6; the last stands on the bench.
  void ThreeFireTowers() {
    MakeTower<FireBonusTower>(10);
    MakeTower<FireBonusTower>(12.5f);
    MakeTower<FireBonusTower>(15, 5, /*onBench=*/true);
  }
};

TEST_F(FireBurnTest, ASeekerTakesTheUnlitEnemyNearestTheBase) {
  FireToEnemy* seeker = MakeSeeker();
  engine.Step();
  EXPECT_FALSE(seeker->target);
  EXPECT_EQ(seeker->object().position(), (Vec3{0, 1000, 0}));  // parked with nothing to burn

  Enemy* far = MakeEnemy(9);
  Enemy* tieFirst = MakeEnemy(4);
  MakeEnemy(4);
  Enemy* lit = MakeEnemy(1);
  lit->GetComponent<PathFollower>()->isONFire = true;
  Object* rock = scene().CreateObject("rock");  // an "Enemy" without a path is never taken
  rock->SetTag("Enemy");
  engine.Step();
  EXPECT_EQ(seeker->target.get(), &tieFirst->object());
  EXPECT_EQ(seeker->object().position(), (Vec3{0, 1000, 0}));  // it moves on the next frame

  tieFirst->object().SetPosition({3, 2, 0});
  engine.Step();
  EXPECT_EQ(seeker->object().position(), (Vec3{3, 2, 0}));
  ASSERT_EQ(Burns(tieFirst), 1u);
  EXPECT_EQ(tieFirst->GetComponent<FireOnEnemy>()->fire.get(), seeker);
  engine.Step();
  EXPECT_TRUE(tieFirst->GetComponent<PathFollower>()->isONFire);
  EXPECT_EQ(Burns(far), 0u);
}

TEST_F(FireBurnTest, TwoSeekersNeverLightTheSameEnemy) {
  Enemy* near = MakeEnemy(2);
  Enemy* far = MakeEnemy(8);
  FireToEnemy* a = MakeSeeker();
  FireToEnemy* b = MakeSeeker();
  engine.Step();
  // Both picked the same enemy before either burn was lit.
  EXPECT_EQ(a->target.get(), &near->object());
  EXPECT_EQ(b->target.get(), &near->object());
  Steps(4);
  EXPECT_EQ(Burns(near), 1u);
  EXPECT_EQ(Burns(far), 1u);
  EXPECT_EQ(a->target.get(), &near->object());
  EXPECT_EQ(b->target.get(), &far->object());
  EXPECT_EQ(near->GetComponent<FireOnEnemy>()->fire.get(), a);
  EXPECT_EQ(far->GetComponent<FireOnEnemy>()->fire.get(), b);
  // With every enemy burning a third seeker stays parked.
  FireToEnemy* c = MakeSeeker();
  Steps(3);
  EXPECT_FALSE(c->target);
}

TEST_F(FireBurnTest, ABurnDealsEveryFireTowersShareAsTrueDamageEachSecond) {
  ThreeFireTowers();
  Enemy* e = MakeEnemy(5, 1000, /*defence=*/50);
  MakeSeeker();
  Steps(2);  // the seeker picks, then lights
  ASSERT_EQ(Burns(e), 1u);
  float before = Health(e);
  engine.Step();  // the burn's first frame: the first tick at once
  EXPECT_NEAR(before - Health(e), 15, 1e-3);
  Seconds(0.9f);
  EXPECT_NEAR(before - Health(e), 15, 1e-3);
  Seconds(0.2f);
  EXPECT_NEAR(before - Health(e), 30, 1e-3);

  // A new tower joins the sum at the next refresh; tower totals never count the burn.
  auto* late = MakeTower<FireBonusTower>(25);  // share 10
  Seconds(1);
  EXPECT_NEAR(before - Health(e), 55, 1e-3);
  EXPECT_FLOAT_EQ(late->towerDefault->Totaldamage, 0);
}

TEST_F(FireBurnTest, BurnsOutliveTheSeekersThatLitThem) {
  ThreeFireTowers();
  Object* seekerTemplate = Template("FireSeeker");
  seekerTemplate->AddComponent<FireToEnemy>();
  auto* bonus = scene().CreateObject("FireBond")->AddComponent<FireBonus>();
  bonus->Firespreferb = seekerTemplate;
  SetLevel(fire, 1);
  Enemy* e = MakeEnemy(5);
  Steps(5);
  ASSERT_EQ(Burns(e), 1u);
  SetLevel(fire, 0);
  Seconds(0.6f);
  EXPECT_FALSE(bonus->Fires[0]->activeSelf());
  float h = Health(e);
  Seconds(1);
  EXPECT_NEAR(h - Health(e), 15, 1e-3);
  // Putting a burn out by hand clears the enemy's burning mark.
  engine.Destroy(e->GetComponent<FireOnEnemy>());
  engine.Step();
  EXPECT_FALSE(e->GetComponent<PathFollower>()->isONFire);
}

TEST_F(FireBurnTest, AnEnemyLitInItsDeathFramesBurnsUntilGoneThenTheSeekerMovesOn) {
  ThreeFireTowers();
  Enemy* dying = MakeEnemy(1, 100, 0, /*dieSeconds=*/3);
  Enemy* next = MakeEnemy(7);
  FireToEnemy* seeker = MakeSeeker();
  engine.Step();
  ASSERT_EQ(seeker->target.get(), &dying->object());
  dying->TakeDamage(1000, 3);
  engine.Step();  // the seeker lights the dying enemy
  ASSERT_EQ(Burns(dying), 1u);
  EXPECT_EQ(dying->object().tag(), "Dyingenemy");
  float h = Health(dying);
  Seconds(1.5f);
  EXPECT_NEAR(h - Health(dying), 30, 1e-3);  // ticks at once and after one second
  EXPECT_EQ(seeker->target.get(), &dying->object());
  EXPECT_EQ(Burns(next), 0u);

  Ref<Object> gone = &dying->object();
  Seconds(2);
  EXPECT_FALSE(gone);
  EXPECT_EQ(seeker->target.get(), &next->object());
  EXPECT_EQ(Burns(next), 1u);
}

}  // namespace
}  // namespace td::fire_testing
