// The frame contract: life-cycle order, creation during Update, destruction at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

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

}  // namespace
}  // namespace td
