// The Fire bond's side: how many seekers are loose per level, and each tower's burn share and
// fire damage rate.
#include "game/bonds/FireBonus.h"
#include "game/bonds/FireBonusTower.h"
#include "game/bonds/FireToEnemy.h"
#include "tests/bonds/fire_fixture.h"

namespace td::fire_testing {
namespace {

struct FireBonusTest : FireElectricFixture {
  Bond* fire = MakeBond("Fire", 4);
};

TEST_F(FireBonusTest, TheBondLevelLetsTheFirstSeekersLoose) {
  Object* seeker = Template("FireSeeker");
  seeker->AddComponent<FireToEnemy>();
  auto* bonus = scene().CreateObject("FireBond")->AddComponent<FireBonus>();
  bonus->Firespreferb = seeker;
  SetLevel(fire, 2);
  engine.Step();
  ASSERT_EQ(bonus->Fires.size(), 5u);
  for (const Ref<Object>& f : bonus->Fires) {
    ASSERT_TRUE(f);
    EXPECT_NE(f->GetComponent<FireToEnemy>(), nullptr);
  }
  auto loose = [&] {
    std::vector<bool> on;
    for (const Ref<Object>& f : bonus->Fires) on.push_back(f->activeSelf());
    return on;
  };
  EXPECT_EQ(loose(), (std::vector<bool>{true, true, false, false, false}));

  // Level 5 has no row: the seekers stay as level 4 left them.
  const struct {
    int level;
    std::vector<bool> on;
  } cases[] = {
      {4, {true, true, true, true, true}},   {3, {true, true, true, false, false}},
      {5, {true, true, true, false, false}}, {1, {true, false, false, false, false}},
      {0, {false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SetLevel(fire, c.level);
    Seconds(0.55f);
    EXPECT_EQ(loose(), c.on) << "level " << c.level;
  }
}

TEST_F(FireBonusTest, WithoutASeekerTemplateOrBondEntryNothingBreaks) {
  auto* empty = scene().CreateObject("FireBond")->AddComponent<FireBonus>();
  SetLevel(fire, 4);
  Seconds(1);
  ASSERT_EQ(empty->Fires.size(), 5u);
  for (const Ref<Object>& f : empty->Fires) EXPECT_FALSE(f);

  // No "Fire" entry: the seekers are made but none is let loose.
  engine.Destroy(&fire->object());
  engine.Step();
  Object* seeker = Template("FireSeeker");
  seeker->AddComponent<FireToEnemy>();
  auto* lone = scene().CreateObject("FireBond")->AddComponent<FireBonus>();
  lone->Firespreferb = seeker;
  Seconds(1);
  for (const Ref<Object>& f : lone->Fires) EXPECT_TRUE(f && !f->activeSelf());
}

TEST_F(FireBonusTest, ATowersBurnShareIsDamageTimesRangeAtEveryLevel) {
  auto* board = MakeTower<FireBonusTower>(50, 5);
  auto* bench = MakeTower<FireBonusTower>(50, 5, /*onBench=*/true);
  const struct {
    int level;
    float rate;
  } cases[] = {{0, 0}, {1, 0.1f}, {2, 0.2f}, {3, 0.3f}, {4, 0.45f}, {7, 0.45f}};
  for (const auto& c : cases) {
    SetLevel(fire, c.level);
    Seconds(0.55f);
    for (FireBonusTower* t : {board, bench}) {
      EXPECT_NEAR(t->damage, 20, 1e-4) << "level " << c.level;
      EXPECT_FLOAT_EQ(t->towerDefault->FireDamageRate, c.rate) << "level " << c.level;
    }
  }
  // The share follows the tower's stats at the next pass.
  board->towerDefault->basicdamage = 100;
  Seconds(0.55f);
  EXPECT_NEAR(board->damage, 40, 1e-4);
}

}  // namespace
}  // namespace td::fire_testing
