// Round and Triangle: the timer-driven attack with its target chosen every frame and its smooth
// turn, the Round's reused ice ball, the Triangle's shots and its attack-speed boost.
#include <algorithm>

#include "engine/data/templates.h"
#include "engine/render/render.h"
#include "game/board/ChessFamilies.h"
#include "game/bonds/StatBonuses.h"
#include "game/effects/BuffUI.h"
#include "game/effects/EnemyDebuff.h"
#include "game/match/RefrashButton.h"
#include "game/towers/shapes/round.h"
#include "game/towers/shapes/triangle.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

struct ShapesTest : KindsFixture {
  Object* ice = nullptr;  // the slow the Round's projectile carries, with its icon

  template <class P>
  Object* Shot(float speed) {
    Object* t = MakeBullet<P>(speed);
    t->AddComponent<SpriteRenderer>();
    return t;
  }

  RoundTower* Round(Vec3 at, float projectileSpeed = 10, float lifeTime = 2) {
    auto* t = MakeTower<RoundTower>(at);
    t->GetComponent<TowerDefault>()->SkilldamageRate = 100;  // its shot is the physical skill damage
    Object* shot = Shot<RoundTowerProjectile>(projectileSpeed);
    auto* p = shot->GetComponent<RoundTowerProjectile>();
    p->lifeTime = lifeTime;
    p->Iceduration = 2;
    templates.push_back(Object::CreateDetached("Ice"));
    ice = templates.back().get();
    templates.push_back(Object::CreateDetached("IceIcon"));
    Object* icon = templates.back().get();
    icon->AddComponent<BuffUI>();
    ice->AddComponent<IceDebuff>()->BuffUIPrefab = icon;
    p->icedebuffobj = ice;
    t->projectilePrefab = shot;
    return t;
  }

  TriangleTower* Triangle(Vec3 at, float projectileSpeed = 10) {
    auto* t = MakeTower<TriangleTower>(at);
    t->projectilePrefab = Shot<TriangleTowerProjectile>(projectileSpeed);
    return t;
  }

  template <class P>
  std::vector<P*> Shots() {
    return scene().FindObjectsOfType<P>();
  }
};

// The timer runs while there is no target and is only reset by a shot: a new enemy after a long
// wait is shot in its first frame, one after a short gap waits for the rest of the period.
TEST_F(ShapesTest, TimerRunsAcrossTargetChangesAndEmptyFrames) {
  for (bool round : {true, false}) {
    SCOPED_TRACE(round ? "Round" : "Triangle");
    engine.ResetScene();
    TimedTower* t = round ? static_cast<TimedTower*>(Round(Vec3{0, 0})) : Triangle(Vec3{0, 0});
    TowerDefault* d = t->GetComponent<TowerDefault>();
    Frames(300);  // 5 s with nobody in range
    EXPECT_EQ(d->AttackCount, 0);
    EXPECT_NEAR(t->attackTimer, 5, 1e-3);

    Object* first = MakeEnemy(Vec3{3, 0}, 50);
    Frames(1);
    EXPECT_EQ(d->AttackCount, 1);  // at once
    EXPECT_EQ(t->currentTarget.get(), first);
    EXPECT_FLOAT_EQ(t->attackTimer, 0);

    // 0.5 s later the enemy leaves; 0.25 s with no target; then another one comes.
    Frames(30);
    Destroy(first);
    Frames(15);
    EXPECT_FALSE(t->currentTarget);
    EXPECT_NEAR(t->attackTimer, 0.75f, 1e-3);
    Object* second = MakeEnemy(Vec3{0, 3}, 40);
    Frames(14);
    EXPECT_EQ(d->AttackCount, 1);  // the period is not over yet
    EXPECT_EQ(t->currentTarget.get(), second);
    Frames(2);
    EXPECT_EQ(d->AttackCount, 2);

    // The target is chosen every frame: one nearer the end takes over at once.
    Object* ahead = MakeEnemy(Vec3{-3, 0}, 10);
    Frames(1);
    EXPECT_EQ(t->currentTarget.get(), ahead);
  }
}

// On the bench, in the clock stop or banned, neither kind's timer runs, nothing turns and nothing
// is fired; the period goes on from where it stood once released.
TEST_F(ShapesTest, SuspendedTowersFreezeTheirTimers) {
  enum Hold { Bench, Clock, Ban };
  for (Hold hold : {Bench, Clock, Ban}) {
    for (bool round : {true, false}) {
      SCOPED_TRACE(testing::Message() << "hold " << hold << (round ? " Round" : " Triangle"));
      engine.ResetScene();
      data->isclock = false;
      TimedTower* t = round ? static_cast<TimedTower*>(Round(Vec3{0, 0})) : Triangle(Vec3{0, 0});
      TowerDefault* d = t->GetComponent<TowerDefault>();
      MakeEnemy(Vec3{3, 0}, 50);
      Frames(30);
      const float timer = t->attackTimer;
      const float facing = t->object().rotation();
      if (hold == Bench) d->isDown = true;
      if (hold == Clock) data->isclock = true;
      if (hold == Ban) d->beBan = true;
      Frames(120);
      EXPECT_FLOAT_EQ(t->attackTimer, timer);
      EXPECT_FLOAT_EQ(t->object().rotation(), facing);
      EXPECT_EQ(d->AttackCount, 0);
      d->isDown = false;
      d->beBan = false;
      data->isclock = false;
      Frames(29);
      EXPECT_EQ(d->AttackCount, 0);
      Frames(2);
      EXPECT_EQ(d->AttackCount, 1);
    }
  }
  data->isclock = false;
}

// The art points up; with smooth turning each frame closes a sixth of the gap (10 x 1/60 s),
// always the short way round, also across the half turn; without it the turn is made at once.
TEST_F(ShapesTest, TurnsTowardTheTargetTheShortWay) {
  struct Case {
    Vec3 enemy;  // seen from the tower at the origin
    float start;
    bool smooth;
    float afterOneFrame;
  } cases[] = {
      {{3, 0}, 0, true, -15},      // goal -90
      {{-3, 0}, -150, true, -170},  // goal 90: 120 back, not 240 ahead
      {{0, -3}, 150, true, 155},   // goal 180: 30 ahead through the half turn
      {{3, 0}, 0, false, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.smooth ? " smooth" : " at once"));
    engine.ResetScene();
    auto* t = Round(Vec3{0, 0});
    t->smoothRotation = c.smooth;
    t->object().SetRotation(c.start);
    MakeEnemy(c.enemy, 50);
    Frames(1);
    EXPECT_NEAR(t->object().rotation(), c.afterOneFrame, 1e-3);
    Frames(60);
    const float goal = std::atan2(c.enemy.y, c.enemy.x) * kRadToDeg - 90;
    EXPECT_NEAR(std::cos((t->object().rotation() - goal) * kDegToRad), 1, 1e-5);
  }
}

// The Round keeps one projectile: a shot while it still flies sends the same one at the current
// target with the damage and crit of its making and a fresh lifetime; only once it is used up
// does the next shot make a new one, from the physical skill damage. (A period of 1 s comes due
// on the 61st frame: sixty steps of 1/60 s add up to a hair below 1.)
TEST_F(ShapesTest, RoundReusesItsProjectileUntilItIsSpent) {
  auto* t = Round(Vec3{0, 0}, /*projectileSpeed=*/0.5f, /*lifeTime=*/1.5f);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->SkilldamageRate = 200;  // the shot is worth 2 x damage
  Object* far = MakeEnemy(Vec3{4.5f, 0}, 50);
  Frames(61);
  ASSERT_EQ(d->AttackCount, 1);
  auto shots = Shots<RoundTowerProjectile>();
  ASSERT_EQ(shots.size(), 1u);
  RoundTowerProjectile* p = shots[0];
  EXPECT_EQ(t->activeProjectile.get(), p);
  EXPECT_FLOAT_EQ(p->damage, 20);
  EXPECT_EQ(p->ownerTower.get(), t);
  EXPECT_TRUE(p->isActive);

  // The tower grows stronger; an enemy nearer the end appears on the other side.
  d->basicdamage = 50;
  Object* other = MakeEnemy(Vec3{-4.5f, 0}, 20);
  Frames(61);
  ASSERT_EQ(d->AttackCount, 2);
  ASSERT_EQ(Shots<RoundTowerProjectile>().size(), 1u);
  EXPECT_EQ(Shots<RoundTowerProjectile>()[0], p);
  EXPECT_EQ(p->target.get(), other);
  EXPECT_FLOAT_EQ(p->damage, 20);
  d->BasicattackSpeed = 0.1f;  // no third shot for a while
  Frames(45);                  // past the end of its first lifetime
  ASSERT_EQ(Shots<RoundTowerProjectile>().size(), 1u);
  Frames(50);  // 1.5 s after the second firing it is gone, having hit nobody
  EXPECT_TRUE(Shots<RoundTowerProjectile>().empty());
  EXPECT_FALSE(t->activeProjectile);
  EXPECT_TRUE(t->Aa);
  EXPECT_FLOAT_EQ(Lost(far) + Lost(other), 0);

  // The next shot makes a new one, now worth 2 x 50.
  d->BasicattackSpeed = 1;
  Frames(31);
  ASSERT_EQ(d->AttackCount, 3);
  ASSERT_EQ(Shots<RoundTowerProjectile>().size(), 1u);
  EXPECT_FLOAT_EQ(Shots<RoundTowerProjectile>()[0]->damage, 100);
}

TEST_F(ShapesTest, RoundProjectileHitsOnceThenTheNextShotMakesANewOne) {
  auto* t = Round(Vec3{0, 0}, /*projectileSpeed=*/20);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  Object* e = MakeEnemy(Vec3{3, 0}, 50);
  Frames(61);
  Ref<RoundTowerProjectile> first = t->activeProjectile;
  ASSERT_TRUE(first);
  Frames(20);
  EXPECT_FLOAT_EQ(Lost(e), 10);
  EXPECT_FLOAT_EQ(d->TotaldamageShow, 10);
  EXPECT_FALSE(first);
  EXPECT_FALSE(t->activeProjectile);
  Frames(41);
  EXPECT_EQ(d->AttackCount, 2);
  EXPECT_TRUE(t->activeProjectile);
  Frames(20);
  EXPECT_FLOAT_EQ(Lost(e), 20);
}

// Without a target the kept projectile is hidden where it stands (no picture, no contacts, no
// target) and waits; a new target shows it there, and the next shot sends it from there.
TEST_F(ShapesTest, RoundHidesItsProjectileWithoutATargetAndSendsItAgainFromThere) {
  auto* t = Round(Vec3{0, 0}, /*projectileSpeed=*/1, /*lifeTime=*/10);
  Object* e = MakeEnemy(Vec3{4, 0}, 50);
  Frames(61);
  RoundTowerProjectile* p = t->activeProjectile.get();
  ASSERT_TRUE(p);
  Frames(30);
  Destroy(e);
  Frames(2);
  EXPECT_FALSE(p->isActive);
  EXPECT_FALSE(p->target);
  EXPECT_FALSE(p->spriteRenderer->enabled());
  EXPECT_FALSE(p->collider2d->enabled());
  const Vec3 at = p->object().position();
  EXPECT_GT(at.x, 0.3f);
  Frames(60);
  EXPECT_EQ(p->object().position(), at);

  Object* next = MakeEnemy(Vec3{0, -3}, 40);
  Frames(1);  // the timer is long due: shown and fired at once
  EXPECT_TRUE(p->spriteRenderer->enabled());
  EXPECT_TRUE(p->isActive);
  EXPECT_EQ(p->target.get(), next);
  EXPECT_EQ(Shots<RoundTowerProjectile>().size(), 1u);
}

// Every hit puts a fresh slow of Iceduration on the enemy; the slows never stack: a second hit
// replaces the first and its icon, and the walking speed comes back Iceduration after the last.
TEST_F(ShapesTest, RoundIceSlowIsRenewedNotStacked) {
  auto* t = Round(Vec3{0, 0}, /*projectileSpeed=*/30);
  t->GetComponent<TowerDefault>()->BasicattackSpeed = 2;
  Object* e = MakeEnemy(Vec3{2, 0}, 50);
  Frames(1);
  Stats(e).Speed = 2;
  Frames(40);  // the first shot at 0.5 s, hit soon after
  ASSERT_GT(Lost(e), 0);
  auto slows = [&] {
    int n = 0;
    for (const auto& b : e->behaviours()) n += &b->classInfo() == &IceDebuff::StaticClassInfo() && !b->pendingDestroy();
    return n;
  };
  EXPECT_EQ(slows(), 1);
  EXPECT_FLOAT_EQ(Stats(e).Speed, 1.5f);
  EXPECT_FLOAT_EQ(e->GetComponent<IceDebuff>()->duration, 2);
  Frames(40);  // a second hit
  ASSERT_NEAR(Lost(e), 20, 1e-4);
  EXPECT_EQ(slows(), 1);
  EXPECT_FLOAT_EQ(Stats(e).Speed, 1.5f);
  Frames(2);
  EXPECT_EQ(scene().FindObjectsOfType<BuffUI>().size(), 1u);

  // The tower leaves; 2 s after the last hit the enemy walks at full speed again.
  Destroy(&t->object());
  Frames(100);
  EXPECT_FLOAT_EQ(Stats(e).Speed, 1.5f);
  Frames(25);
  EXPECT_FLOAT_EQ(Stats(e).Speed, 2);
  EXPECT_EQ(slows(), 0);
}

// The Triangle fires a new projectile every shot, the earlier one flying on by itself; each shot
// charges the bar, and a full bar boosts the base attack speed by MagicSkilldamage percent for
// 3 s, after which the bar restarts from empty.
TEST_F(ShapesTest, TriangleFiresNewShotsAndTurnsAFullBarIntoAThreeSecondBoost) {
  auto* t = Triangle(Vec3{0, 0}, /*projectileSpeed=*/0.2f);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 2;
  d->basicmagic = 50;
  d->SkilldamageRate = 100;
  MakeEnemy(Vec3{4, 0}, 50);
  Frames(61);
  EXPECT_EQ(Shots<TriangleTowerProjectile>().size(), 1u);
  TriangleTowerProjectile* first = t->activeProjectile.get();
  Frames(61);
  EXPECT_EQ(Shots<TriangleTowerProjectile>().size(), 2u);
  EXPECT_NE(t->activeProjectile.get(), first);
  EXPECT_TRUE(first->isActive);  // still on its way
  EXPECT_EQ(d->CD, 2);
  EXPECT_FALSE(t->isskill);

  Frames(61);  // the third shot finds the bar full
  EXPECT_EQ(d->AttackCount, 3);
  EXPECT_TRUE(t->isskill);
  EXPECT_FLOAT_EQ(d->BasicattackSpeed, 1.5f);
  Frames(31);
  EXPECT_NEAR(d->attackSpeed, 1.5f, 1e-4);  // the next recompute carries it over
  // 1.5 shots per second while boosted: shots at 1 s, then about every 40 frames.
  const int before = d->AttackCount;
  Frames(120);
  EXPECT_GE(d->AttackCount - before, 3);
  EXPECT_TRUE(t->isskill);
  Frames(40);
  EXPECT_FALSE(t->isskill);
  EXPECT_FLOAT_EQ(d->BasicattackSpeed, 1);
  EXPECT_EQ(d->CD, 0);
  Frames(31);
  EXPECT_NEAR(d->attackSpeed, 1, 1e-4);
}

TEST_F(ShapesTest, TriangleShotDealsItsCritRolledDamageAndCreditsTheTower) {
  auto* t = Triangle(Vec3{0, 0}, /*projectileSpeed=*/20);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->BasicCritRate = 130;  // every hit a crit of (130 + 150 - 100) %
  d->damageType = 2;
  Object* e = MakeEnemy(Vec3{3, 0}, 50);
  Stats(e).magicdefance = 50;
  Frames(80);
  ASSERT_EQ(d->AttackCount, 1);
  EXPECT_FLOAT_EQ(Lost(e), 9);  // 18 magic damage, half of it warded off
  EXPECT_FLOAT_EQ(d->Totaldamage, 9);
  EXPECT_FLOAT_EQ(d->TotaldamageShow, 9);
  EXPECT_TRUE(Shots<TriangleTowerProjectile>().empty());
}

// The kinds as the game ships them: tier-1 shapes at three stars, sold from stage 1's tier-1
// cards and merged by their managers.
TEST(ShapesData, PiecesCardsAndStageListsAreShipped) {
  RegisterGameComponents();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", 1});
  const int sells[] = {1, 2, 7};
  for (const char* kind : {"round", "triangle"}) {
    const bool round = std::string(kind) == "round";
    for (int star = 1; star <= 3; ++star) {
      const std::string name = std::string("towers/") + kind + "_" + std::to_string(star);
      SCOPED_TRACE(name);
      std::string error;
      Object* t = engine.templates().Get(name, &error);
      ASSERT_TRUE(t) << error;
      auto* d = t->GetComponent<TowerDefault>();
      ASSERT_TRUE(d);
      EXPECT_EQ(d->Star, star);
      EXPECT_EQ(d->sellmoney, sells[star - 1]);
      EXPECT_FALSE(d->skilleffect.empty());
      if (round) {
        auto* tower = t->GetComponent<RoundTower>();
        ASSERT_TRUE(tower && tower->projectilePrefab && tower->projectileSpawnPoint);
        EXPECT_EQ(d->towername, "Round");
        EXPECT_EQ(d->bondname, (std::vector<std::string>{"Controller"}));
        EXPECT_TRUE(t->GetComponent<ControllerBonus>());
        auto* p = tower->projectilePrefab.component();
        ASSERT_TRUE(p->icedebuffobj);
        EXPECT_TRUE(p->icedebuffobj.component()->BuffUIPrefab);
        EXPECT_GT(p->Iceduration, 0);
        EXPECT_EQ(t->GetComponent<RoundPiece1>() != nullptr, star == 1);
        EXPECT_EQ(t->GetComponent<RoundPiece2>() != nullptr, star == 2);
      } else {
        auto* tower = t->GetComponent<TriangleTower>();
        ASSERT_TRUE(tower && tower->projectilePrefab && tower->projectileSpawnPoint);
        EXPECT_EQ(d->towername, "Triangle");
        EXPECT_EQ(d->bondname, (std::vector<std::string>{"SpeedMaster", "Shoot"}));
        EXPECT_TRUE(t->GetComponent<SpeedBonus>() && t->GetComponent<ShootBonus>());
        EXPECT_GT(d->MAXCD, 0);
        EXPECT_EQ(t->GetComponent<TrianglePiece1>() != nullptr, star == 1);
        EXPECT_EQ(t->GetComponent<TrianglePiece2>() != nullptr, star == 2);
      }
    }
  }
  Object* roundCard = engine.templates().Get("cards/round");
  Object* triangleCard = engine.templates().Get("cards/triangle");
  ASSERT_TRUE(roundCard && triangleCard);
  ASSERT_TRUE(roundCard->GetComponent<RoundButton>() && triangleCard->GetComponent<VenusButton>());
  EXPECT_EQ(roundCard->GetComponent<RoundButton>()->towerCost, 1);
  EXPECT_EQ(triangleCard->GetComponent<VenusButton>()->towerCost, 1);

  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
  ASSERT_TRUE(shop);
  auto sells1 = [&](auto has) { return std::any_of(shop->TowerButton1.begin(), shop->TowerButton1.end(), has); };
  EXPECT_TRUE(sells1([](const Ref<Object>& c) { return c && c->GetComponent<RoundButton>(); }));
  EXPECT_TRUE(sells1([](const Ref<Object>& c) { return c && c->GetComponent<VenusButton>(); }));
  Object* merges = engine.scene().Find("ChessMergeManager");
  ASSERT_TRUE(merges);
  EXPECT_EQ(merges->GetComponent<RoundMerge1>()->twoStarPrefab->name, "round_2");
  EXPECT_EQ(merges->GetComponent<RoundMerge2>()->threeStarPrefab->name, "round_3");
  EXPECT_EQ(merges->GetComponent<TriangleMerge1>()->twoStarPrefab->name, "triangle_2");
  EXPECT_EQ(merges->GetComponent<TriangleMerge2>()->threeStarPrefab->name, "triangle_3");
}

}  // namespace
}  // namespace td::testing_core
