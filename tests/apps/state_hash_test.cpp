// The state hash: equal states hash equal in separate engines (whose handles differ), and each
// kind of state it covers changes it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "backends/headless/state_hash.h"
#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"

namespace td {
namespace {

struct HashStep {
  int count = 0;
  std::string enemy;
  TD_REFLECT_RECORD(HashStep)
};
TD_RECORD_OF(HashStep)
  TD_FIELD(count) TD_FIELD(enemy)
TD_FIELDS_END

struct HashTower : Behaviour {
  int level = 1;
  float power = 2.5f;
  Vec3 aim{1, 2, 0};
  std::vector<HashStep> steps{{3, "slime"}};
  Ref<Object> target;
  Ref<HashTower> peer;
  TD_REFLECT(HashTower)
};
TD_FIELDS_OF(HashTower, Behaviour)
  TD_FIELD(level) TD_FIELD(power) TD_FIELD(aim) TD_FIELD(steps) TD_FIELD(target) TD_FIELD(peer)
TD_FIELDS_END

// Two towers under a base, linked to each other, and a spare object of the same name as the
// first tower's target.
struct Board {
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 5}};
  Object* base = nullptr;
  Object* a = nullptr;
  Object* b = nullptr;
  Object* spare = nullptr;
  HashTower* ta = nullptr;
  HashTower* tb = nullptr;

  Board() {
    engine.ResetScene("Hash");
    Scene& s = engine.scene();
    base = s.CreateObject("Base");
    a = s.CreateObject("A", base);
    b = s.CreateObject("B", base);
    spare = s.CreateObject("B");
    ta = a->AddComponent<HashTower>();
    tb = b->AddComponent<HashTower>();
    ta->target = b;
    ta->peer = tb;
    tb->peer = ta;
    engine.Step();
  }
  uint64_t Hash() { return StateHash(engine); }
};

TEST(StateHash, EqualStatesInSeparateEnginesHashEqual) {
  Board first;
  Board second;  // its objects take other registry slots, so every link has another handle
  ASSERT_NE(first.ta->peer.handle(), second.ta->peer.handle());
  EXPECT_EQ(first.Hash(), second.Hash());
  first.engine.Step();
  second.engine.Step();
  EXPECT_EQ(first.Hash(), second.Hash());
}

TEST(StateHash, EveryPartOfTheStateCounts) {
  struct Change {
    const char* what;
    std::function<void(Board&)> apply;
  };
  const Change changes[] = {
      {"a whole number", [](Board& w) { w.ta->level = 2; }},
      {"a float by its last bit", [](Board& w) { w.ta->power = std::nextafter(w.ta->power, 3.f); }},
      {"a vector component", [](Board& w) { w.ta->aim.z = 1; }},
      {"a field of a nested record", [](Board& w) { w.ta->steps[0].enemy = "bat"; }},
      {"a list's length", [](Board& w) { w.ta->steps.push_back({}); }},
      {"a link to another object of the same name", [](Board& w) { w.ta->target = w.spare; }},
      {"a link to a behaviour", [](Board& w) { w.tb->peer = w.tb; }},
      {"an object's position", [](Board& w) { w.b->localPosition.x = 0.5f; }},
      {"an object's rotation", [](Board& w) { w.b->localRotation = 90; }},
      {"an object's scale", [](Board& w) { w.b->localScale.y = 2; }},
      {"an object's name", [](Board& w) { w.a->name = "A2"; }},
      {"an object's tag", [](Board& w) { w.a->SetTag("Tower"); }},
      {"an object's active flag", [](Board& w) { w.b->SetActive(false); }},
      {"an object's parent", [](Board& w) { w.b->SetParent(w.a); }},
      {"a behaviour's enabled flag", [](Board& w) { w.tb->SetEnabled(false); }},
      {"a new object", [](Board& w) { w.engine.scene().CreateObject("C"); }},
      {"a draw from the random source", [](Board& w) { w.engine.random().NextU32(); }},
      {"one more frame", [](Board& w) { w.engine.Step(); }},
  };
  const uint64_t plain = Board().Hash();
  for (const Change& c : changes) {
    Board w;
    c.apply(w);
    EXPECT_NE(w.Hash(), plain) << c.what;
  }
}

// A link whose target is gone reads empty, and hashes so: its old handle must not count.
TEST(StateHash, ALinkToADestroyedObjectHashesAsEmpty) {
  Board linked, plain;
  for (Board* w : {&linked, &plain}) w->engine.Destroy(w->spare);
  linked.ta->target = linked.spare;
  plain.ta->target = nullptr;
  linked.engine.Step();
  plain.engine.Step();
  ASSERT_FALSE(linked.ta->target);
  EXPECT_EQ(linked.Hash(), plain.Hash());
}

TEST(StateHash, PrintsAsSixteenHexDigits) {
  EXPECT_EQ(FormatStateHash(0x1f), "000000000000001f");
  EXPECT_EQ(FormatStateHash(~0ull), "ffffffffffffffff");
}

}  // namespace
}  // namespace td
