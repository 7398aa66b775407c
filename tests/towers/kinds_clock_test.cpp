// Clock: one shot a second with damage grown by attack speed, the energy that waits for a tap,
// the flash, the clock stop with its tick-tock burst bullets, two Clocks at once, and the burst.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/templates.h"
#include "game/board/ChessFamilies.h"
#include "game/bonds/ElectricBonus.h"
#include "game/bonds/StatBonuses.h"
#include "game/effects/BuffItems.h"
#include "game/effects/EnemyDebuff.h"
#include "game/items/Buff.h"
#include "game/match/RefrashButton.h"
#include "game/towers/devices/clock.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

struct ClockTest : KindsFixture {
  ClockTower* clock = nullptr;
  TowerDefault* rec = nullptr;
  SpriteRenderer* look = nullptr;

  ClockTower* Build(Vec3 at = {0, 0, 0}, float stoptime = 2.5f) {
    Object* o = scene().CreateObject("Tower");
    o->SetTag("Tower");
    o->SetPosition(at);
    look = o->AddComponent<SpriteRenderer>();
    rec = AddRecord(o);
    rec->MAXCD = 3;
    o->AddComponent<CircleCollider>()->radius = 0.4f;
    clock = o->AddComponent<ClockTower>();
    clock->gameData = data;
    clock->stoptime = stoptime;
    clock->ProjPrefab = MakeBullet<ClockProjectile>(30);
    clock->SkillProj = MakeBullet<ClockSkill>(30);
    clock->clockSound1 = SoundRef{"tick"};
    clock->clockSound2 = SoundRef{"tock"};
    clock->stopSound = SoundRef{"stop"};
    return clock;
  }
  // Frames until the Clock has made `n` normal shots (at most 10 s), and a few more so that the
  // last bullet has left the tower (it would take a tap on the tower's spot).
  void UntilShots(int n) {
    for (int f = 0; f < 600 && rec->AttackCount < n; ++f) Frames(1);
    Frames(5);
  }
  std::vector<std::string> TickTock() {
    std::vector<std::string> out;
    for (const auto& s : engine.audio().played())
      if (s.clip == "tick" || s.clip == "tock") out.emplace_back(s.clip);
    return out;
  }
};

// One shot a second at any attack speed; each shot is damage times attack speed. Items and the
// Electric share raise the attack speed and the damage, and so the shot, never the rate.
TEST_F(ClockTest, OneShotASecondWhoseDamageFollowsAttackSpeed) {
  struct Case {
    const char* what;
    float basicSpeed, itemSpeedPercent, elecdamage, shot;
  } cases[] = {
      {"attack speed 1", 1, 0, 0, 50},
      {"attack speed 2", 2, 0, 0, 100},
      {"attack speed 0.5", 0.5f, 0, 0, 25},
      {"an item's +100 % and an Electric share of 20 damage", 1, 100, 20, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.ResetScene();
    Build();
    rec->MAXCD = 100;
    rec->basicdamage = 50;
    rec->BasicattackSpeed = c.basicSpeed;
    rec->AddBuffattackSpeed = c.itemSpeedPercent;
    rec->elecdamage = c.elecdamage;
    Object* e = MakeEnemy({3, 0, 0}, 10, 100000);
    Frames(60 * 3 + 30);
    EXPECT_EQ(rec->AttackCount, 4);  // at 0, 1, 2 and 3 s
    EXPECT_FLOAT_EQ(clock->clockdamage, c.shot);
    EXPECT_FLOAT_EQ(Lost(e), 4 * c.shot);
    EXPECT_FLOAT_EQ(rec->Totaldamage, 4 * c.shot);
  }
}

// Damage is kept up to date on the bench too, where the tower does not fire.
TEST_F(ClockTest, BenchClockComputesItsDamageButDoesNotFire) {
  Build();
  rec->isDown = true;
  rec->basicdamage = 30;
  rec->BasicattackSpeed = 2;
  rec->SkilldamageRate = 200;
  MakeEnemy({3, 0, 0}, 10);
  Frames(90);
  EXPECT_FLOAT_EQ(clock->clockdamage, 60);
  EXPECT_FLOAT_EQ(clock->clockskilldamage, 120);
  EXPECT_EQ(rec->AttackCount, 0);
}

// The energy cycle: the bar fills one point a shot; the shot that finds it full raises the ready
// flag and the tower flashes from then on. A tap starts the stop as soon as the bar is full,
// flashing or not; an uncharged tap, or one with no enemy on the field, does nothing.
TEST_F(ClockTest, TapStartsTheStopOnlyWithFullEnergyAndEnemiesOnTheField) {
  struct Case {
    const char* what;
    int shotsBefore;  // normal shots made before the tap
    bool enemy;       // an enemy on the field at the tap
    bool stops;
  } cases[] = {
      {"energy 2 of 3", 2, true, false},
      {"full energy, not yet flashing", 3, true, true},
      {"full energy and flashing", 4, true, true},
      {"full energy but no enemy", 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.ResetScene();
    engine.audio().ClearPlayed();
    data->isclock = false;
    Build();
    Object* e = MakeEnemy({3, 0, 0}, 10, 100000);
    UntilShots(c.shotsBefore);
    Frames(15);
    EXPECT_EQ(rec->SkillReady, c.shotsBefore > 3);
    if (rec->SkillReady) {
      // A triangle wave on the game time: 0.5 at whole seconds, 1 at half seconds.
      const float t = Time::time();
      const float p = 1 - std::fabs(std::clamp(2 * t - 2 * std::floor(t), 0.f, 2.f) - 1);
      EXPECT_NEAR(look->color.a, 0.5f + 0.5f * p, 1e-5);
      EXPECT_LT(look->color.a, 1);
    }
    if (!c.enemy) engine.Destroy(e);
    Frames(1);
    TapAt({0, 0, 0});
    EXPECT_EQ(data->isclock, c.stops);
    EXPECT_EQ(clock->isSkilling, c.stops);
    EXPECT_EQ(PlayedCount("stop"), c.stops ? 1 : 0);
    if (c.stops) {
      EXPECT_EQ(rec->CD, 0);
      EXPECT_FALSE(rec->SkillReady);
      EXPECT_FLOAT_EQ(look->color.a, 1);
    }
  }
}

// During the stop the Clock fires a burst bullet a second, tick first, then tock, and no normal
// shot; the bar stays empty, so a second tap does nothing. When the stop ends the match runs
// again and the bar charges from zero.
TEST_F(ClockTest, StopFiresTickTockBurstBulletsAndEndsAfterItsTime) {
  Build({0, 0, 0}, 3.5f);
  MakeEnemy({3, 0, 0}, 10, 1e7f);
  UntilShots(3);
  TapAt({0, 0, 0});
  ASSERT_TRUE(data->isclock);
  const int shots = rec->AttackCount;
  for (int f = 0; f < 60 * 3 + 20; ++f) {
    Frames(1);
    if (f == 60) TapAt({0, 0, 0});  // a second tap during the stop
  }
  EXPECT_TRUE(data->isclock);
  EXPECT_EQ(PlayedCount("stop"), 1);
  EXPECT_EQ(rec->AttackCount, shots);
  EXPECT_EQ(TickTock(), (std::vector<std::string>{"tick", "tock", "tick"}));
  EXPECT_EQ(rec->CD, 0);
  Frames(60);
  EXPECT_FALSE(data->isclock);
  EXPECT_FALSE(clock->isSkilling);
  UntilShots(shots + 1);
  EXPECT_EQ(rec->CD, 1);
  EXPECT_EQ(TickTock().size(), 3u);
}

// Two Clocks each run their own stop; the match stays frozen until the later one ends, even
// though the earlier one clears the flag when its own time is up.
TEST_F(ClockTest, TwoClocksKeepTheMatchFrozenUntilTheLaterStopEnds) {
  ClockTower* first = Build({0, 0, 0}, 2);
  TowerDefault* firstRec = rec;
  ClockTower* second = Build({0, 2, 0}, 4);
  MakeEnemy({3, 1, 0}, 10, 1e7f);
  UntilShots(3);
  firstRec->CD = firstRec->MAXCD;
  TapAt({0, 0, 0});
  Frames(60);
  TapAt({0, 2, 0});
  ASSERT_TRUE(first->isSkilling && second->isSkilling);
  // The first ends about 1 s in; the flag may drop for one frame only.
  int thawed = 0;
  for (int f = 0; f < 60 * 2; ++f) {
    Frames(1);
    thawed += !data->isclock;
  }
  EXPECT_FALSE(first->isSkilling);
  EXPECT_TRUE(second->isSkilling);
  EXPECT_LE(thawed, 1);
  EXPECT_TRUE(data->isclock);
  Frames(60 * 2);
  EXPECT_FALSE(data->isclock);
}

// The burst: physical damage on every enemy less than two units from where the bullet ends, on
// its target or where it lost it, with the tower's items; the tower is credited.
TEST_F(ClockTest, BurstBulletHitsEveryEnemyWithinTwoUnitsWhereverItEnds) {
  for (bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "target lost on the way" : "reaches its target");
    engine.ResetScene();
    engine.audio().ClearPlayed();
    TowerDefault* owner = Record();
    Object* item = scene().CreateObject("item");
    auto* special = item->AddComponent<SpecialBuff>();
    auto* kind = item->AddComponent<EDefenceBuff>();
    kind->specialBuff = special;
    templates.push_back(Object::CreateDetached("defence break"));
    templates.back()->AddComponent<EDefenceDebuff>()->duration = 5;
    kind->DeBuffpreferb = templates.back().get();
    owner->specialBuffs.emplace_back(item);
    Object* tmpl = MakeBullet<ClockSkill>(lost ? 1 : 30);
    tmpl->GetComponent<ClockSkill>()->hitSound = SoundRef{"burst"};
    templates.push_back(Object::CreateDetached("clock_boom"));
    tmpl->GetComponent<ClockSkill>()->ClockBom = templates.back().get();

    const Vec3 spot{0, 0, 0};
    Object* target = MakeEnemy(lost ? Vec3{6, 0, 0} : spot, 10, 1000, 50);
    Object* near = MakeEnemy({1.99f, 0, 0}, 20, 1000, 0);
    Object* far = MakeEnemy({0, -2.01f, 0}, 30, 1000, 0);
    Frames(1);  // the enemies' health is set on their first frame
    Object* shot = Instantiate(*tmpl, spot, 0);
    auto* bullet = shot->GetComponent<ClockSkill>();
    bullet->towerDefault = owner;
    bullet->SetTarget(target);
    bullet->damage = 100;
    bullet->damageType = 2;  // the burst is physical whatever the bullet carries
    Frames(1);
    if (lost) {
      engine.Destroy(target);
      Frames(1);
    }
    Frames(1);
    EXPECT_EQ(scene().FindObjectsOfType<ClockSkill>().size(), 0u);
    EXPECT_NE(scene().Find("clock_boom(Clone)"), nullptr);
    EXPECT_FLOAT_EQ(Lost(near), 100);
    EXPECT_FLOAT_EQ(Lost(far), 0);
    EXPECT_EQ(near->GetComponents<EDefenceDebuff>().size(), 1u);
    EXPECT_TRUE(far->GetComponents<EDefenceDebuff>().empty());
    EXPECT_EQ(PlayedCount("burst"), lost ? 0 : 1);
    if (!lost) {
      EXPECT_FLOAT_EQ(Lost(target), 50);
    }
    EXPECT_FLOAT_EQ(owner->Totaldamage, lost ? 100 : 150);
    EXPECT_FLOAT_EQ(owner->TotaldamageShow, owner->Totaldamage);
  }
}

// The kind as the game ships it: a tier-5 device of the Electric, Timer and Controller bonds,
// sold from stage 1's tier-5 cards and merged by its managers.
TEST(ClockData, PiecesCardBulletsAndStageListsAreShipped) {
  RegisterGameComponents();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", 1});
  struct Piece {
    const char* name;
    int star, sell;
  } pieces[] = {{"towers/clock_1", 1, 5}, {"towers/clock_2", 2, 14}, {"towers/clock_3", 3, 43}};
  float lastDamage = 0, lastStop = 0;
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.name);
    std::string error;
    Object* t = engine.templates().Get(p.name, &error);
    ASSERT_TRUE(t) << error;
    auto* d = t->GetComponent<TowerDefault>();
    auto* tower = t->GetComponent<ClockTower>();
    ASSERT_TRUE(d && tower);
    EXPECT_EQ(d->towername, "Clock");
    EXPECT_EQ(d->Star, p.star);
    EXPECT_EQ(d->sellmoney, p.sell);
    EXPECT_FALSE(d->isAutoskill);  // the bar turns yellow and waits for the tap
    EXPECT_EQ(d->bondname, (std::vector<std::string>{"Electric", "Timer", "Controller"}));
    EXPECT_TRUE(t->GetComponent<ElectricBonus>() && t->GetComponent<TimerBonus>() &&
                t->GetComponent<ControllerBonus>());
    EXPECT_EQ(t->GetComponent<ClockPiece1>() != nullptr, p.star == 1);
    EXPECT_EQ(t->GetComponent<ClockPiece2>() != nullptr, p.star == 2);
    EXPECT_GT(d->basicdamage, lastDamage);
    EXPECT_GT(tower->stoptime, lastStop);
    lastDamage = d->basicdamage;
    lastStop = tower->stoptime;
    EXPECT_NE(d->skilleffect.find(std::to_string(static_cast<int>(tower->stoptime)) + "秒"), std::string::npos);
    ASSERT_TRUE(tower->ProjPrefab && tower->SkillProj);
    EXPECT_TRUE(tower->ProjPrefab->GetComponent<ClockProjectile>());
    auto* burst = tower->SkillProj->GetComponent<ClockSkill>();
    ASSERT_TRUE(burst);
    EXPECT_TRUE(burst->ClockBom);
    EXPECT_TRUE(tower->clockSound1 && tower->clockSound2 && tower->stopSound && tower->gameData);
  }
  Object* card = engine.templates().Get("cards/clock");
  ASSERT_TRUE(card);
  auto* button = card->GetComponent<ClockButton>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->towerCost, 5);

  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(std::any_of(shop->TowerButton5.begin(), shop->TowerButton5.end(),
                          [](const Ref<Object>& c) { return c && c->GetComponent<ClockButton>(); }));
  Object* merges = engine.scene().Find("ChessMergeManager");
  ASSERT_TRUE(merges);
  ASSERT_TRUE(merges->GetComponent<ClockMerge1>() && merges->GetComponent<ClockMerge2>());
  EXPECT_EQ(merges->GetComponent<ClockMerge1>()->twoStarPrefab->name, "clock_2");
  EXPECT_EQ(merges->GetComponent<ClockMerge2>()->threeStarPrefab->name, "clock_3");
}

}  // namespace
}  // namespace td::testing_core
