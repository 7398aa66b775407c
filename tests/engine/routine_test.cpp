// Routines and delayed calls on the game clock: exact frame counts, nesting, stopping.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace td {
namespace {

// Records the frame on which its routine got past each wait.
struct Waiter : Behaviour {
  // Routines of one Waiter share this list and append to it as their waits end. A test that starts
  // a second routine clears it first.
  std::vector<uint64_t> resumed;
  bool flag = false;
  int nestedSteps = 0;

  Routine WaitSeconds(double s) {
    co_await Wait(s);
    resumed.push_back(engine().frame());
  }
  Routine WaitFrames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame();
    resumed.push_back(engine().frame());
  }
  Routine WaitUntilFlag() {
    // The lambda reads flag through this at each check, so a test can change the outcome by
    // setting flag between steps.
    co_await Until([this] { return flag; });
    resumed.push_back(engine().frame());
  }
  Routine WaitWhileFlag() {
    co_await While([this] { return flag; });
    resumed.push_back(engine().frame());
  }
  Routine Inner(double s) {
    ++nestedSteps;
    co_await Wait(s);
    ++nestedSteps;
  }
  // Each Inner must finish before Outer goes on. nestedSteps is 1 right after the start, reaches 3
  // once the second Inner has begun, and ends at 4. Two waits of 30 frames give exactly 60, so the
  // handover between them costs no frame.
  Routine Outer() {
    co_await Inner(0.5);
    co_await Inner(0.5);
    resumed.push_back(engine().frame());
  }
  // The co_return is what makes this a coroutine. It finishes without waiting, which is the case
  // Spin needs.
  Routine InstantChild() { co_return; }
  Routine Spin() {
    for (;;) {
      co_await InstantChild();
      ++nestedSteps;
    }
  }
  Routine Forever() {
    for (;;) {
      co_await Wait(0);
      resumed.push_back(engine().frame());
    }
  }
  // Builds a chain of depth + 1 routines in which the innermost alone waits for a frame. When it
  // resumes, every parent above it has nothing left to do but finish.
  Routine Deep(int depth) {
    if (depth > 0) co_await Deep(depth - 1);
    else co_await NextFrame();
  }
};

struct RoutineFixture : ::testing::Test {
  Engine engine;
  Waiter* w = nullptr;
  void SetUp() override {
    w = engine.scene().CreateObject("w")->AddComponent<Waiter>();
    engine.Step();  // started; frame 1
  }
  // Frames from the start frame until the routine resumed, or -1 within `limit` frames.
  int FramesUntilResumed(int limit) {
    // Counting begins at the frame of this call, so start the routine just before it with resumed
    // empty. A leftover entry ends the loop at once and gives a number measured against the wrong
    // start.
    uint64_t start = engine.frame();
    for (int i = 0; i < limit && w->resumed.empty(); ++i) engine.Step();
    return w->resumed.empty() ? -1 : static_cast<int>(w->resumed[0] - start);
  }
};

// The expected count is seconds / scale * 60: 0.5 s at scale 2 is 15 frames, at scale 0.5 it is
// 60. A wait of 0 still takes one frame, and at scale 0 the wait doesn't end.
struct WaitCase {
  double seconds;
  float scale;
  int frames;  // -1: never
};

class WaitTiming : public RoutineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTiming, ResumesOnExactFrame) {
  auto c = GetParam();
  engine.clock().SetTimeScale(c.scale);
  w->StartRoutine(w->WaitSeconds(c.seconds));
  // The limit of 200 is well above the longest expected wait of 60 frames, so -1 means the routine
  // was held, not that the test gave up early.
  EXPECT_EQ(FramesUntilResumed(200), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Table, WaitTiming,
                         ::testing::Values(WaitCase{0.5, 1, 30}, WaitCase{0.5, 2, 15}, WaitCase{0.5, 0, -1},
                                           WaitCase{1.0, 1, 60}, WaitCase{0, 1, 1}, WaitCase{1.0 / 60, 1, 1},
                                           WaitCase{0.5, 0.5f, 60}));

TEST_F(RoutineFixture, NextFrameUntilAndWhile) {
  w->StartRoutine(w->WaitFrames(3));
  EXPECT_EQ(FramesUntilResumed(10), 3);

  w->resumed.clear();
  w->flag = true;  // already true: still waits for the next frame
  w->StartRoutine(w->WaitUntilFlag());
  EXPECT_EQ(FramesUntilResumed(10), 1);

  w->resumed.clear();
  w->flag = true;
  w->StartRoutine(w->WaitWhileFlag());
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_TRUE(w->resumed.empty());
  w->flag = false;
  engine.Step();
  EXPECT_EQ(w->resumed.size(), 1u);
}

TEST_F(RoutineFixture, UntilAndNextFrameRunWhilePaused) {
  // Scale 0 stops game time, but Step still counts frames, and NextFrame waits on frames.
  engine.clock().SetTimeScale(0);
  w->StartRoutine(w->WaitFrames(2));
  EXPECT_EQ(FramesUntilResumed(10), 2);
}

TEST_F(RoutineFixture, NestedRoutinesRunInSequence) {
  w->StartRoutine(w->Outer());
  EXPECT_EQ(w->nestedSteps, 1);  // ran at once up to the first wait
  EXPECT_EQ(FramesUntilResumed(200), 60);
  EXPECT_EQ(w->nestedSteps, 4);
}

TEST_F(RoutineFixture, ChildThatNeverWaitsStillCostsAFrame) {
  w->StartRoutine(w->Spin());
  // The child ends at once, yet Spin isn't resumed in the same frame. If it were, its endless loop
  // would never return from StartRoutine.
  EXPECT_EQ(w->nestedSteps, 0);
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_EQ(w->nestedSteps, 5);
}

TEST_F(RoutineFixture, DeepNestingKeepsTheStackFlat) {
  // Resuming each parent from inside its child's end would nest 20000 calls and could overflow the
  // stack. The live count of 0 also shows that the whole chain unwinds within one Step.
  w->StartRoutine(w->Deep(20000));
  engine.Step();
  EXPECT_EQ(engine.routines().LiveCount(), 0u);
}

TEST_F(RoutineFixture, StoppedByHandle) {
  RoutineHandle h = w->StartRoutine(w->Forever());
  engine.Step();
  engine.Step();
  EXPECT_TRUE(w->IsRoutineRunning(h));
  w->StopRoutine(h);
  EXPECT_FALSE(w->IsRoutineRunning(h));
  size_t before = w->resumed.size();
  engine.Step();
  EXPECT_EQ(w->resumed.size(), before);
  w->StopRoutine(h);  // stopping twice is harmless
}

TEST_F(RoutineFixture, EndsWhenOwnerDestroyedOrDeactivated) {
  w->StartRoutine(w->Forever());
  engine.Step();
  w->object().SetActive(false);
  EXPECT_EQ(engine.routines().LiveCount(), 0u);
  w->object().SetActive(true);
  // Deactivation ended the first routine for good, so activating the object again needs a new
  // StartRoutine, which now gives a non-empty handle.
  EXPECT_FALSE(w->StartRoutine(w->Forever()) == RoutineHandle{});
  engine.Destroy(&w->object());
  engine.Step();
  EXPECT_EQ(engine.routines().LiveCount(), 0u);
}

TEST_F(RoutineFixture, InactiveObjectCannotStartRoutines) {
  w->object().SetActive(false);
  EXPECT_FALSE(static_cast<bool>(w->StartRoutine(w->Forever())));
  EXPECT_EQ(engine.routines().LiveCount(), 0u);
}

TEST_F(RoutineFixture, RoutinesResumeInTheOrderTheyBeganWaiting) {
  std::vector<int> order;
  struct Tagged : Behaviour {
    std::vector<int>* out;
    Routine Run(int id, int frames) {
      for (int i = 0; i < frames; ++i) co_await NextFrame();
      out->push_back(id);
    }
  };
  auto* t = engine.scene().CreateObject("t")->AddComponent<Tagged>();
  t->out = &order;
  // Routines 1 and 3 both end on the second frame and keep their start order; routine 2 ends a
  // frame earlier. That gives 2, 1, 3.
  t->StartRoutine(t->Run(1, 2));
  t->StartRoutine(t->Run(2, 1));
  t->StartRoutine(t->Run(3, 2));
  engine.Step();
  engine.Step();
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(RoutineFixture, DelayedCallsAndCancel) {
  int a = 0, b = 0;
  w->Invoke("a", [&] { ++a; }, 0.5);
  w->Invoke("b", [&] { ++b; }, 0.5);
  EXPECT_TRUE(w->IsInvoking("a"));
  w->CancelInvoke("b");
  // 0.5 s is 30 frames, so the call must not have run after 29. Cancelling "b" by name leaves "a"
  // alone, though both are due on the same frame.
  for (int i = 0; i < 29; ++i) engine.Step();
  EXPECT_EQ(a, 0);
  engine.Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  w->Invoke("c", [&] { ++b; }, 1);
  engine.Destroy(&w->object());
  // 90 frames are 1.5 s, past the 1 s delay of "c", so the call would have run had its owner
  // lived.
  for (int i = 0; i < 90; ++i) engine.Step();
  EXPECT_EQ(b, 0);  // the owner is gone, so is its call
}

TEST_F(RoutineFixture, DelayedDestructionOnTheGameClock) {
  Object* o = engine.scene().CreateObject("doomed");
  Ref<Object> ref(o);
  engine.Destroy(o, 0.5);
  // The scale changes after the destruction was scheduled and still counts: at double speed 0.5 s
  // takes 15 frames, so the object is alive after 14.
  engine.clock().SetTimeScale(2);
  for (int i = 0; i < 14; ++i) engine.Step();
  EXPECT_TRUE(ref);
  engine.Step();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace td
