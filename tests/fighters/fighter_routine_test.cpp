// The standard fighter routine: which enemy a fighter goes for, walking out and holding it,
// taking turns with other fighters, going home, and standing still on the bench, between waves
// and in the clock stop.
#include "tests/fighters/fighter_fixture.h"

namespace td::testing_core {
namespace {

using FighterRoutineTest = FighterFixture;

TEST_F(FighterRoutineTest, GoesForTheEnemyWithLeastPathPreferringOneNobodyHolds) {
  struct Enemy {
    float movedistance;
    bool held;
  };
  struct Case {
    const char* what;
    std::vector<Enemy> enemies;  // in the order the tag query returns them
    int chosen;                  // -1: none
  } cases[] = {
      {"no enemy", {}, -1},
      {"least path", {{10, false}, {5, false}, {7, false}}, 1},
      {"equal path: the first found", {{5, false}, {5, false}}, 0},
      {"a free one seen before a held one with less path stays", {{10, false}, {5, true}}, 0},
      {"a free one seen after a held one, with more path, is not taken", {{5, true}, {10, false}}, 0},
      {"only held ones: the one with least path", {{8, true}, {3, true}}, 1},
      {"a free one after a held one, with less path", {{5, true}, {3, false}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    StandardFighter* f = MakeFighter({0, 0, 0});
    std::vector<Object*> enemies;
    for (const Enemy& e : c.enemies) {
      enemies.push_back(MakeEnemy({5, 5, 0}, e.movedistance));
      Stats(enemies.back()).beblock = e.held;
    }
    f->FindNearestToEndTarget();
    EXPECT_EQ(f->target.get(), c.chosen < 0 ? nullptr : enemies[c.chosen]);
  }
}

TEST_F(FighterRoutineTest, WalksOutHoldsTheEnemyAndGoesHomeWhenItIsGone) {
  StandardFighter* f = MakeFighter({0, 0, 0});
  Object* enemy = Walker({4, 0, 0}, 10, 1);
  Frames(2);
  EXPECT_EQ(f->target.get(), enemy);
  EXPECT_GT(f->object().position().x, 0);  // on its way, at 2 units a second
  Frames(80);
  EXPECT_TRUE(f->isblock);
  EXPECT_EQ(Holder(enemy), &f->object());
  EXPECT_TRUE(Stats(enemy).beblock);
  const Vec3 held = enemy->position();
  Frames(30);
  EXPECT_EQ(enemy->position(), held);
  EXPECT_LT(Distance2D(f->object().position(), held), StandardFighter::kReach);

  // Its enemy gone and no other: back home, no longer holding.
  engine.Destroy(enemy);
  Frames(2);
  EXPECT_FALSE(f->target);
  EXPECT_FALSE(f->isblock);
  Frames(90);
  EXPECT_LE(Distance2D(f->object().position(), f->startposition), StandardFighter::kHomeReach + 0.05f);
}

TEST_F(FighterRoutineTest, FighterWhoseTargetDiesLooksForTheNext) {
  StandardFighter* f = MakeFighter({0, 0, 0});
  Object* first = Walker({1, 0, 0}, 10, 0);
  Object* next = Walker({-1, 0, 0}, 20, 0);
  Frames(20);
  ASSERT_EQ(Holder(first), &f->object());
  first->GetComponent<Enemy>()->TakeDamage(5000, 3);  // dies: its death frames end at once
  Frames(3);
  EXPECT_EQ(f->target.get(), next);
  Frames(60);
  EXPECT_EQ(Holder(next), &f->object());
}

TEST_F(FighterRoutineTest, FighterReachingAnEnemyHeldByAnotherTurnsToAnEnemyOfItsOwn) {
  StandardFighter* near = MakeFighter({0, 0, 0});
  StandardFighter* far = MakeFighter({0, -2, 0});
  Object* other = Walker({0.2f, 2, 0}, 9, 0);  // found first, with more path left
  Object* front = Walker({0.2f, 0, 0}, 5, 0);
  Frames(3);
  // Both go for the front enemy; the near fighter holds it at once.
  ASSERT_EQ(Holder(front), &near->object());
  EXPECT_EQ(far->target.get(), front);
  Frames(55);
  // The far one got there, found it held, and went for the free one.
  EXPECT_EQ(far->target.get(), other);
  Frames(70);
  EXPECT_EQ(Holder(other), &far->object());
  EXPECT_EQ(Holder(front), &near->object());
}

TEST_F(FighterRoutineTest, EnemyReleasedWhenItsFighterDiesIsHeldAgainByTheNext) {
  StandardFighter* first = MakeFighter({0, 0, 0});
  StandardFighter* second = MakeFighter({-3, 0, 0});
  Object* enemy = Walker({1, 0, 0}, 10, 1);
  Frames(30);
  ASSERT_EQ(Holder(enemy), &first->object());
  Ref<Object> gone = &first->object();
  Record(first).TakeDamage(1000, 3);  // no death frames: gone at the end of the frame
  Frames(2);
  ASSERT_FALSE(gone);
  Frames(120);  // it walks on until the other fighter reaches it
  EXPECT_EQ(Holder(enemy), &second->object());
  EXPECT_TRUE(second->isblock);
}

TEST_F(FighterRoutineTest, BetweenWavesItIsHealedAndStandsAtHome) {
  StandardFighter* f = MakeFighter({0, 0, 0});
  Walker({2, 0, 0}, 10, 0);
  Frames(30);
  Record(f).health = 10;
  ASSERT_GT(Distance2D(f->object().position(), {0, 0, 0}), 0.5f);
  data->ispreparing = true;
  f->startposition = {1, -1, 0};
  Frames(1);
  EXPECT_FLOAT_EQ(Record(f).health, 100);
  EXPECT_EQ(f->object().position(), (Vec3{1, -1, 0}));
}

// Everything the clock stop freezes resumes where it stopped; a tower on the bench keeps its
// fighters still the same way.
TEST_F(FighterRoutineTest, ClockStopAndTheBenchFreezeTheRoutineWhereItIs) {
  for (bool clock : {true, false}) {
    SCOPED_TRACE(clock ? "clock stop" : "bench");
    Reset();
    StandardFighter* f = MakeFighter({0, 0, 0});
    Object* enemy = Walker({4, 0, 0}, 10, 0);
    Frames(20);
    const Vec3 at = f->object().position();
    ASSERT_GT(at.x, 0.5f);
    if (clock) data->isclock = true;
    else tower->isDown = true;
    Frames(60);
    EXPECT_EQ(f->object().position(), at);
    EXPECT_FALSE(Holder(enemy));
    data->isclock = false;
    tower->isDown = false;
    Frames(1);
    EXPECT_NEAR(f->object().position().x, at.x + 2.f / 60, 1e-4);
    Frames(100);
    EXPECT_EQ(Holder(enemy), &f->object());
  }
}

TEST_F(FighterRoutineTest, TurnsByMirroringItsScaleAndKeepsItForAStraightMove) {
  StandardFighter* f = MakeFighter({0, 0, 0});
  Frames(1);
  f->FlipBasedOnMovement({1, 0, 0});
  EXPECT_EQ(f->object().localScale, (Vec3{1, 1, 1}));
  f->FlipBasedOnMovement({0, 1, 0});
  EXPECT_EQ(f->object().localScale, (Vec3{1, 1, 1}));
  f->FlipBasedOnMovement({-0.5f, 0.5f, 0});
  EXPECT_EQ(f->object().localScale, (Vec3{-1, 1, 1}));
  f->FlipBasedOnMovement({0, -1, 0});
  EXPECT_EQ(f->object().localScale, (Vec3{-1, 1, 1}));
}

}  // namespace
}  // namespace td::testing_core
