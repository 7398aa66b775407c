// The clock stop on stage 1 as the game ships it: what a live Clock's tap freezes and what keeps
// running, and the end of the stop on every way the Clock can leave the match.
#include "engine/data/templates.h"
#include "game/effects/EnemyDebuff.h"
#include "game/fighters/FighterDefault.h"
#include "game/presentation/GifScriptNoDestroy.h"
#include "game/towers/devices/clock.h"
#include "game/towers/devices/tv.h"
#include "tests/towers/core_fixture.h"

namespace td::testing_core {
namespace {

struct ClockStopTest : ::testing::Test {
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};
  GameData* data = nullptr;

  ClockStopTest() { RegisterGameComponents(); }
  void SetUp() override {
    ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
    data = engine.assets().Get<GameData>("GameData");
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  Object* Spawn(const char* tmpl, Vec3 at) {
    Object* t = engine.templates().Get(tmpl);
    EXPECT_TRUE(t) << tmpl;
    return t ? engine.scene().Instantiate(*t, at, 0) : nullptr;
  }
  Vec2 Screen(Vec3 world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void TapAt(Vec3 world) {
    engine.input().SetPointer(true, Screen(world));
    engine.Step();
    engine.input().SetPointer(false, Screen(world));
    engine.Step();
  }
  void Drag(Vec3 from, Vec3 to) {
    for (int i = 0; i <= 8; ++i) {
      engine.input().SetPointer(true, Screen(from + (to - from) * (i / 8.f)));
      engine.Step();
    }
    engine.input().SetPointer(false, Screen(to));
    Frames(3);
  }
  // A Clock whose energy is full, tapped with an enemy on the field: the stop is running.
  ClockTower* StoppedClock(const char* tmpl, Vec3 at) {
    Object* o = Spawn(tmpl, at);
    Spawn("enemies/walker", {-2, -0.4f, 0});
    Frames(2);
    auto* rec = o->GetComponent<TowerDefault>();
    rec->CD = rec->MAXCD;
    TapAt(at);
    EXPECT_TRUE(data->isclock);
    return o->GetComponent<ClockTower>();
  }
};

const Vec3 kBench0{-7, -5.6f, 0};

// A Clock that leaves mid-stop does not leave the match frozen: sold from the bench, merged away
// into a three-star piece, or gone with the stage.
TEST_F(ClockStopTest, StopEndsWhenTheClockIsSoldMergedOrTheStageEnds) {
  enum Path { kSold, kMerged, kStageEnds };
  for (Path path : {kSold, kMerged, kStageEnds}) {
    SCOPED_TRACE(path == kSold ? "sold" : path == kMerged ? "merged" : "stage ends");
    if (path != kSold) SetUp();
    Ref<Object> clock = &StoppedClock(path == kMerged ? "towers/clock_2" : "towers/clock_1", kBench0)->object();
    if (path == kSold) {
      Object* sell = engine.scene().Find("SellSlot");
      ASSERT_TRUE(sell);
      Drag(kBench0, sell->position());
    } else if (path == kMerged) {
      Spawn("towers/clock_2", {-6, -5.6f, 0});
      Spawn("towers/clock_2", {-5, -5.6f, 0});
      Frames(3);
      EXPECT_EQ(engine.scene().FindObjectsOfType<ClockTower>().size(), 1u);  // the three-star piece
    } else {
      engine.LoadScene("Chosestage");
      Frames(2);
    }
    EXPECT_FALSE(clock);
    EXPECT_FALSE(data->isclock);
  }
}

// Everything freezes under a live Clock's stop but the Clock itself: other towers (a standard one,
// a gun and a TV) hold their fire, enemies stand, a fighter and the enemy it holds stop fighting,
// unit animations hold their frame; status timers and plain waits keep running. When the stop ends
// everything moves again.
TEST_F(ClockStopTest, LiveClockFreezesTheFieldWhileTimersRun) {
  // The tutorial holds the game until it is closed.
  TapAt({9.5f, -4.5f, 0});
  TapAt({9.5f, -4.5f, 0});
  for (auto [tmpl, at] : {std::pair{"towers/computer_1", Vec3{1, 1.2f, 0}}, {"towers/rifle_1", Vec3{-4, -0.5f, 0}},
                          {"towers/tv_1", Vec3{-4, 1.5f, 0}}, {"towers/clock_1", Vec3{1, -0.8f, 0}}})
    Spawn(tmpl, at)->GetComponent<TowerDefault>()->isDown = false;
  Frames(2);
  data->ispreparing = false;  // attacks are counted during a wave only
  Object* walker = Spawn("enemies/walker", {-2, -0.4f, 0});
  walker->GetComponent<EnemyDefault>()->BasicmaxHealth = 1e7f;
  walker->GetComponent<EnemyDefault>()->Speed = 0.05f;  // it stays in every tower's range
  Frames(1);
  walker->GetComponent<EnemyDefault>()->currentHealth = 1e7f;
  auto* clock = engine.scene().FindObjectOfType<ClockTower>();
  auto* clockRec = clock->GetComponent<TowerDefault>();
  // The TV's full bar summons a fighter, which walks to the walker and holds it; the walker strikes.
  auto* tvRec = engine.scene().FindObjectOfType<TVTower>()->GetComponent<TowerDefault>();
  tvRec->CD = tvRec->MAXCD;
  FighterDefault* fighter = nullptr;
  for (int f = 0; f < 900 && !(fighter && fighter->health < fighter->MaxHealth); ++f) {
    Frames(1);
    fighter = engine.scene().FindObjectOfType<FighterDefault>();
  }
  ASSERT_TRUE(fighter && fighter->health < fighter->MaxHealth);
  Frames(60);
  ASSERT_GT(clockRec->AttackCount, 0);
  clockRec->CD = clockRec->MAXCD;
  Frames(10);  // the last bullet has left the tower
  TapAt(clock->object().position());
  ASSERT_TRUE(data->isclock);

  // A status effect with a timer, put on at the start of the stop.
  auto* debuff = walker->AddComponent<EDefenceDebuff>();
  debuff->duration = 1;
  auto* anim = walker->GetComponent<GifScriptNoDestroy>();
  ASSERT_TRUE(anim);
  std::vector<int> attacks;
  std::vector<TowerDefault*> others;
  for (Object* t : engine.scene().FindAllWithTag("Tower"))
    if (auto* d = t->GetComponent<TowerDefault>(); d && d != clockRec) others.push_back(d);
  ASSERT_EQ(others.size(), 3u);
  Frames(2);
  for (TowerDefault* d : others) attacks.push_back(d->AttackCount);
  const float health = fighter->health;
  const Vec3 stand = fighter->object().position();
  const float walked = walker->GetComponent<PathFollower>()->movedistance;
  const int frame = anim->i;
  const double started = engine.clock().time();
  Frames(90);
  EXPECT_TRUE(data->isclock);
  for (size_t k = 0; k < others.size(); ++k) EXPECT_EQ(others[k]->AttackCount, attacks[k]) << others[k]->towername;
  EXPECT_FLOAT_EQ(walker->GetComponent<PathFollower>()->movedistance, walked);
  EXPECT_EQ(anim->i, frame);
  EXPECT_FLOAT_EQ(fighter->health, health);  // no blow lands on the fighter
  EXPECT_EQ(fighter->object().position(), stand);
  int ticks = 0;  // the Clock alone fires on
  for (const auto& p : engine.audio().played()) ticks += p.clip == "sfx_clock_tick" || p.clip == "sfx_clock_tock";
  EXPECT_GE(ticks, 1);
  EXPECT_TRUE(walker->GetComponents<EDefenceDebuff>().empty());  // its 1 s ran out
  EXPECT_GT(engine.clock().time() - started, 1.4);                  // plain game time went on

  Frames(60 * 3);
  EXPECT_FALSE(data->isclock);
  EXPECT_LT(walker->GetComponent<PathFollower>()->movedistance, walked);
  EXPECT_NE(anim->i, frame);
  EXPECT_LT(fighter->health, health);  // the fight goes on
  int fired = 0;
  for (size_t k = 0; k < others.size(); ++k) fired += others[k]->AttackCount > attacks[k];
  EXPECT_EQ(fired, 3);
}

}  // namespace
}  // namespace td::testing_core
