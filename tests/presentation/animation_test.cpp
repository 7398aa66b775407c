// Frame animation: the firing frame that paces blows, the pause after a cycle, the clock stop,
// the skill animation, and the one-shot, growing and spinning effects.
#include <string>

#include "game/presentation/ChangeScale.h"
#include "game/presentation/GifScript.h"
#include "game/presentation/GifScriptNoDestroy.h"
#include "game/presentation/RotateObject.h"
#include "tests/enemies/enemy_fixture.h"

namespace td {
namespace {

// Steps the engine by hand and checks which sprite is on show and when the animation flags rise.
// Units hold their statuses in a fixed order, 0 walk, 1 attack and 2 skill, with sprites named by
// prefix and index, so a test picks an animation through statusnum and reads the result back as a
// name such as attack7. The unit tests take one step before they switch status, and clear a raised
// flag themselves so that the next rise can be told apart. Waits are counted in steps of 1/60 s,
// so 0.1 s is 6 steps.
struct AnimationTest : EnemyFixture {
  static GifScriptNoDestroy::status State(const std::string& prefix, int frames, float latetime, float pause = 0) {
    GifScriptNoDestroy::status s;
    for (int k = 0; k < frames; ++k) s.newSprite.push_back(SpriteRef{prefix + std::to_string(k)});
    s.Latetime = latetime;
    s.MainLatetime = pause;
    return s;
  }
  GifScriptNoDestroy* Unit(int attackFrames, float pause = 0.5f, int skillFrames = 10) {
    Object* o = scene().CreateObject("unit");
    o->AddComponent<SpriteRenderer>();
    auto* g = o->AddComponent<GifScriptNoDestroy>();
    g->statuses = {State("walk", 4, 0.1f), State("attack", attackFrames, 0.1f, pause), State("skill", skillFrames, 0.1f)};
    return g;
  }
  const std::string& Shown(GifScriptNoDestroy* g) { return g->object().GetComponent<SpriteRenderer>()->sprite.name; }
};

TEST_F(AnimationTest, MeleeAttackRaisesOneBlowPerCycleOnTheFiringFrame) {
  // 10 frames of 0.1 s and a pause of 0.5 s: one blow every 1.5 s, when frame 7 shows.
  GifScriptNoDestroy* g = Unit(10);
  engine.Step();
  g->statusnum = 1;
  std::vector<uint64_t> blows;
  for (int f = 0; f < 60 * 6; ++f) {
    engine.Step();
    if (g->canattack) {
      EXPECT_EQ(Shown(g), "attack7");
      blows.push_back(engine.frame());
      g->canattack = false;  // the combat routine clears it after striking
    }
  }
  // With fewer than two blows the spacing loop below would compare nothing and pass.
  ASSERT_GE(blows.size(), 3u);
  for (size_t k = 1; k < blows.size(); ++k) EXPECT_EQ(blows[k] - blows[k - 1], 90u);
  // The last frame stays on screen during the pause.
  while (Shown(g) != "attack8") engine.Step();
  while (Shown(g) != "attack9") engine.Step();
  // attack9 has only just appeared. Its own 0.1 s is 6 steps and the pause 30 more, so attack0 is
  // due on step 36; 35 are taken here and the last one below.
  Steps(6 + 29);
  EXPECT_EQ(Shown(g), "attack9");
  engine.Step();
  EXPECT_EQ(Shown(g), "attack0");
}

TEST_F(AnimationTest, TooShortAnAttackNeverRaisesTheFlag) {
  GifScriptNoDestroy* g = Unit(7);  // frames 0..6, firing frame 7
  engine.Step();
  g->statusnum = 1;
  // A cycle is 0.7 s of frames plus the 0.5 s pause, so five seconds cover about four of them.
  Steps(60 * 5);
  EXPECT_FALSE(g->canattack);
}

TEST_F(AnimationTest, ClockStopFreezesFramesAndFlags) {
  GifScriptNoDestroy* g = Unit(10);
  engine.Step();
  g->statusnum = 1;
  Steps(20);
  gd.isclock = true;
  std::string frozen = Shown(g);
  // Cleared by hand, so a flag seen after the wait can only have been raised during the stop.
  g->canattack = false;
  Steps(200);
  EXPECT_EQ(Shown(g), frozen);
  EXPECT_FALSE(g->canattack);
  gd.isclock = false;
  // A cycle is 90 steps; 120 lands 30 steps further on, so the frozen picture is not back by
  // coincidence.
  Steps(120);
  EXPECT_NE(Shown(g), frozen);
}

TEST_F(AnimationTest, SkillAnimationCastsOnceThenHandsBackToWalking) {
  GifScriptNoDestroy* g = Unit(10);
  engine.Step();
  g->StartRoutine(g->Skillsprite());
  // No step has run since StartRoutine, so the routine must set both values before its first wait.
  EXPECT_TRUE(g->isskillFiring);
  EXPECT_EQ(g->statusnum, 2);
  int casts = 0;
  for (int f = 0; f < 70; ++f) {
    if (g->canskillfire) {
      EXPECT_EQ(Shown(g), "skill7");
      ++casts;
      g->canskillfire = false;
    }
    engine.Step();
  }
  EXPECT_EQ(casts, 1);
  EXPECT_FALSE(g->isskillFiring);
  EXPECT_EQ(g->statusnum, 0);
  Steps(12);
  EXPECT_EQ(Shown(g).rfind("walk", 0), 0u);  // the fresh main routine plays the walk again
}

TEST_F(AnimationTest, LongRangeCycleEndsInWalking) {
  GifScriptNoDestroy* g = Unit(10);
  g->isLongattack = true;
  engine.Step();
  g->statusnum = 1;
  g->isattackFiring = true;
  int shots = 0;
  // The ten frames take 60 steps and the pause would last until 90, so 80 steps require walking to
  // be back before a full pause could end.
  for (int f = 0; f < 80; ++f) {
    engine.Step();
    if (g->canattack) ++shots, g->canattack = false;
  }
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(g->statusnum, 0);
  EXPECT_FALSE(g->isattackFiring);
}

TEST_F(AnimationTest, OneShotEffectsRemoveThemselves) {
  Object* gif = scene().CreateObject("burst");
  gif->AddComponent<SpriteRenderer>();
  auto* play = gif->AddComponent<GifScript>();
  play->newSprite = {SpriteRef{"a"}, SpriteRef{"b"}};
  play->Latetime = 0.1f;
  // The Ref turns false once the object is gone, where the raw pointer would dangle.
  Ref<Object> gifRef(gif);
  Object* flash = scene().CreateObject("flash");
  flash->AddComponent<Destroyself>();
  Ref<Object> flashRef(flash);
  Steps(7);
  EXPECT_EQ(gifRef->GetComponent<SpriteRenderer>()->sprite.name, "b");
  EXPECT_TRUE(flashRef);
  Steps(2);  // 0.13 s after its first frame
  EXPECT_FALSE(flashRef);
  // Two sprites of 0.1 s need 12 steps; this makes 14 in all.
  Steps(5);
  EXPECT_FALSE(gifRef);
}

TEST_F(AnimationTest, ChangeScaleGrowsInTwentyStepsThenGoes) {
  Object* ring = scene().CreateObject("ring");
  auto* grow = ring->AddComponent<ChangeScale>();
  grow->scale = 0.1f;
  grow->Rate = 0.5f;
  Ref<Object> ref(ring);
  Vec3 last;
  for (int f = 0; f < 40 && ref; ++f) {
    // Read before each step, because the scale is out of reach once the ring is removed. The last
    // value kept is 20 x 0.1 = 2.
    last = ref->localScale;
    engine.Step();
  }
  EXPECT_FALSE(ref);
  EXPECT_NEAR(last.x, 2, 1e-4);
  EXPECT_NEAR(last.y, 2, 1e-4);
  EXPECT_NEAR(last.z, 2, 1e-4);
}

TEST_F(AnimationTest, RotateObjectHoldsItsAngleDuringTheClockStop) {
  auto* spin = scene().CreateObject("spin")->AddComponent<RotateObject>();
  Steps(30);  // 90 degrees a second
  EXPECT_NEAR(spin->object().localRotation, 45, 1e-3);
  gd.isclock = true;
  Steps(30);
  EXPECT_NEAR(spin->object().localRotation, 45, 1e-3);
  gd.isclock = false;
  // Half a second adds 45 degrees to the held 45; the stopped time is not caught up, which would
  // give 135.
  Steps(30);
  EXPECT_NEAR(spin->object().localRotation, 90, 1e-3);
}

}  // namespace
}  // namespace td
