// The frame contract: life-cycle order, creation during Update, destruction at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace td {
namespace {

std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Logs each call under its object's name.
struct Logger : Behaviour {
  std::string id;
  void Awake() override {
    id = object().name;
    Log(id + ".Awake");
  }
  void OnEnable() override { Log(id + ".OnEnable"); }
  void Start() override { Log(id + ".Start"); }
  void Update() override { Log(id + ".Update"); }
  void LateUpdate() override { Log(id + ".LateUpdate"); }
  void OnDisable() override { Log(id + ".OnDisable"); }
  void OnDestroy() override { Log(id + ".OnDestroy"); }
};

struct Spawner : Behaviour {
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    object().scene()->CreateObject("b")->AddComponent<Logger>();
  }
};

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
  Engine engine;
};

TEST_F(FrameOrder, BehaviourCreatedInUpdateStartsNextFrame) {
  Object* o = engine.scene().CreateObject("spawner");
  o->AddComponent<Spawner>();
  engine.Step();  // Spawner starts and creates b during its Update
  EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
  log.clear();
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(FrameOrder, DestroyRunsAtEndOfFrameThenRefsReadEmpty) {
  Object* o = engine.scene().CreateObject("a");
  o->SetTag("Enemy");
  auto* l = o->AddComponent<Logger>();
  Ref<Object> ref(o);
  Ref<Logger> lref(l);
  engine.Step();
  log.clear();
  engine.Destroy(o);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(o->pendingDestroy());
  EXPECT_EQ(engine.scene().FindAllWithTag("Enemy").size(), 1u);  // still found until the frame ends
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(lref);
  EXPECT_TRUE(engine.scene().FindAllWithTag("Enemy").empty());
}

// Logs the phase each callback belongs to, to pin the whole order of one frame.
struct PhaseProbe : Behaviour {
  bool armed = false;
  Ref<Object> victim;
  void OnTap() override { Log("1 input: tap"); }
  void OnTriggerEnter(Collider&) override { Log("2 physics: enter"); }
  void Update() override {
    if (!armed) return;
    Log("4 update");
    StartRoutine(Resume());
    Invoke("late", [] { Log("7 delayed call"); }, 0);
    if (victim) engine().Destroy(victim.get());
  }
  Routine Resume() {
    co_await NextFrame();
    Log("5 routine");
  }
  void LateUpdate() override {
    if (armed) Log("6 late update");
  }
};

struct Starter : Behaviour {
  void Start() override { Log("3 start"); }
};

struct Victim : Behaviour {
  void OnDestroy() override { Log("8 destroy"); }
};

TEST_F(FrameOrder, OneFrameRunsEveryPhaseInOrder) {
  Object* probe = engine.scene().CreateObject("probe");
  probe->AddComponent<CircleCollider>()->isTrigger = true;
  probe->AddComponent<Body>();
  auto* p = probe->AddComponent<PhaseProbe>();
  Object* victim = engine.scene().CreateObject("victim");
  victim->AddComponent<Victim>();
  p->victim = victim;
  engine.Step();
  p->armed = true;
  engine.Step();  // the routine started here resumes in the next frame
  p->armed = false;
  log.clear();

  // Next frame: a tap on the probe, a trigger arriving, a behaviour waiting to start.
  Object* other = engine.scene().CreateObject("other");
  other->localPosition = {0, 0, 1};  // behind the probe, so the tap finds the probe
  other->AddComponent<CircleCollider>()->isTrigger = true;
  engine.scene().CreateObject("starter")->AddComponent<Starter>();
  Vec3 screen = Camera::main()->WorldToScreenPoint(probe->position());
  engine.input().SetPointer(true, {screen.x, screen.y});
  p->victim = engine.scene().CreateObject("victim2");
  p->victim->AddComponent<Victim>();
  p->armed = true;
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"1 input: tap", "2 physics: enter", "3 start", "4 update", "5 routine",
                                           "6 late update", "7 delayed call", "8 destroy"}));
}

}  // namespace
}  // namespace td
