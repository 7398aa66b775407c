// Trigger contacts, overlap queries and body motion, on small scenes built in code.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/physics/physics.h"

namespace td {
namespace {

std::vector<std::string>* g_contacts = nullptr;

// Logs "<own object>.<Enter|Stay|Exit>:<other object>".
struct ContactLog : Behaviour {
  void Log(const char* what, Collider& other) {
    if (g_contacts) g_contacts->push_back(object().name + "." + what + ":" + other.object().name);
  }
  void OnTriggerEnter(Collider& c) override { Log("Enter", c); }
  void OnTriggerStay(Collider& c) override { Log("Stay", c); }
  void OnTriggerExit(Collider& c) override { Log("Exit", c); }
};

// A homing shot: hits the first shape it meets and destroys itself at once.
struct Shot : Behaviour {
  void OnTriggerEnter(Collider&) override { Destroy(&object()); }
};

// Destroys whatever it touches, and grows a new collider on itself while doing so.
struct Wrecker : Behaviour {
  void OnTriggerEnter(Collider& c) override {
    Destroy(&c.object());
    object().AddComponent<CircleCollider>()->isTrigger = true;
  }
};

// Classes with a table of their own, each answering one call, logged like ContactLog.
struct HearsEnter : Behaviour {
  void OnTriggerEnter(Collider& c) override {
    if (g_contacts) g_contacts->push_back(object().name + ".Enter:" + c.object().name);
  }
  TD_REFLECT(HearsEnter)
};
struct HearsExit : Behaviour {
  void OnTriggerExit(Collider& c) override {
    if (g_contacts) g_contacts->push_back(object().name + ".Exit:" + c.object().name);
  }
  TD_REFLECT(HearsExit)
};
struct Quiet : Behaviour {
  TD_REFLECT(Quiet)
};
TD_FIELDS_OF(HearsEnter, Behaviour) TD_FIELDS_END
TD_FIELDS_OF(HearsExit, Behaviour) TD_FIELDS_END
TD_FIELDS_OF(Quiet, Behaviour) TD_FIELDS_END

struct Shape {
  bool trigger = false;
  bool body = false;
  bool simulated = true;
  bool box = false;
  bool listens = true;  // carries a ContactLog
  const char* layer = "Default";
};

class Physics : public ::testing::Test {
 protected:
  // The built-in layers, whatever the data folder says.
  void SetUp() override {
    g_contacts = &log;
    world().SetLayers(ContactLayers());
  }
  void TearDown() override { g_contacts = nullptr; }

  Object* Make(const std::string& name, Vec3 at, Shape s = {}) {
    Object* o = engine.scene().CreateObject(name);
    o->localPosition = at;
    Collider* c = s.box ? static_cast<Collider*>(o->AddComponent<BoxCollider>())
                        : static_cast<Collider*>(o->AddComponent<CircleCollider>());
    c->isTrigger = s.trigger;
    c->layer = Layer(s.layer);
    if (s.body) o->AddComponent<Body>()->simulated = s.simulated;
    if (s.listens) o->AddComponent<ContactLog>();
    return o;
  }
  ContactLayer Layer(const char* name) {
    int index = world().layers().Find(name);
    EXPECT_GE(index, 0) << name;
    return ContactLayer{static_cast<uint8_t>(index)};
  }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
  PhysicsWorld& world() { return engine.physics(); }

  std::vector<std::string> log;
  Engine engine;
};

using Log = std::vector<std::string>;

// Appending instead of "v" + std::to_string(i): g++ 12 at -O3 warns falsely on the latter.
std::string Numbered(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

TEST_F(Physics, EnterOnceThenStayThenExitOnce) {
  Object* shot = Make("shot", {-5, 0, 0}, {.trigger = true, .body = true});
  Make("wall", {0, 0, 0});
  engine.Step();
  EXPECT_EQ(TakeLog(), Log{});
  shot->localPosition = {-0.9f, 0, 0};  // radii 0.5 + 0.5: touching
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Enter:wall", "wall.Enter:shot"}));
  engine.Step();
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Stay:wall", "wall.Stay:shot", "shot.Stay:wall", "wall.Stay:shot"}));
  shot->localPosition = {1.1f, 0, 0};
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Exit:wall", "wall.Exit:shot"}));
  engine.Step();
  EXPECT_EQ(TakeLog(), Log{});
  EXPECT_EQ(world().contactCount(), 0u);
}

TEST_F(Physics, PairReportsOnlyWithATriggerAndASimulatedBody) {
  struct Case {
    const char* what;
    Shape a, b;
    bool reports;
  } cases[] = {
      {"trigger on a body meets a plain shape", {.trigger = true, .body = true}, {}, true},
      {"bodiless trigger meets a solid body", {.trigger = true}, {.body = true}, true},
      {"trigger on a body meets a bodiless trigger", {.trigger = true, .body = true}, {.trigger = true}, true},
      {"two triggers without any body", {.trigger = true}, {.trigger = true}, false},
      {"trigger without body meets a plain shape", {.trigger = true}, {}, false},
      {"two solid shapes on bodies", {.body = true}, {.body = true}, false},
      {"trigger on a body that is not simulated", {.trigger = true, .body = true, .simulated = false}, {}, false},
      {"box trigger on a body meets a box", {.trigger = true, .body = true, .box = true}, {.box = true}, true},
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    Make("a", {0, 0, 0}, c.a);
    Make("b", {0.6f, 0, 0}, c.b);
    engine.Step();
    EXPECT_EQ(TakeLog().size(), c.reports ? 2u : 0u) << c.what;
  }
}

TEST_F(Physics, ShapesOfOneObjectOrOneBodyNeverPair) {
  Object* o = Make("o", {0, 0, 0}, {.trigger = true, .body = true});
  o->AddComponent<BoxCollider>();
  Object* child = engine.scene().CreateObject("child", o);  // no body of its own: rides on o's
  child->AddComponent<CircleCollider>();
  engine.Step();
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(Physics, SwitchingOffEndsTheContactWithExit) {
  Object* shot = Make("shot", {0, 0, 0}, {.trigger = true, .body = true});
  Object* wall = Make("wall", {0.5f, 0, 0});
  engine.Step();
  TakeLog();

  // A disabled collider leaves; its object is still active, so its own behaviours hear of it.
  wall->GetComponent<Collider>()->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Exit:wall", "wall.Exit:shot"}));
  engine.Step();
  EXPECT_EQ(TakeLog(), Log{});
  wall->GetComponent<Collider>()->SetEnabled(true);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Enter:wall", "wall.Enter:shot"}));

  // A deactivated object gets nothing; its partner gets the Exit.
  shot->SetActive(false);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"wall.Exit:shot"}));

  // A body switched out of the simulation ends the contact too.
  shot->SetActive(true);
  engine.Step();
  TakeLog();
  shot->GetComponent<Body>()->simulated = false;
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Exit:wall", "wall.Exit:shot"}));
}

TEST_F(Physics, DestroyedPartnerIsReportedByAStandInAtTheNextStep) {
  // Destroyed during Update, after this frame's contacts: gone before the next physics step.
  struct Doomed : Behaviour {
    bool go = false;
    void Update() override {
      if (go) Destroy(&object());
    }
  };
  struct Seen : Behaviour {
    std::string name, tag;
    bool hadBody = true;
    void OnTriggerExit(Collider& c) override {
      name = c.object().name;
      tag = c.object().tag();
      hadBody = c.attachedBody() != nullptr;
    }
  };
  Object* enemy = Make("enemy", {0, 0, 0}, {.trigger = true, .body = true});
  enemy->SetTag("Enemy");
  Doomed* doomed = enemy->AddComponent<Doomed>();
  Seen* seen = Make("tower", {0.5f, 0, 0})->AddComponent<Seen>();
  engine.Step();
  TakeLog();
  Ref<Object> gone(enemy);
  doomed->go = true;
  engine.Step();
  EXPECT_FALSE(gone);
  EXPECT_EQ(TakeLog(), (Log{"enemy.Stay:tower", "tower.Stay:enemy"}));

  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"tower.Exit:enemy"}));
  EXPECT_EQ(seen->name, "enemy");
  EXPECT_EQ(seen->tag, "Enemy");  // enough to tell what left; the stand-in carries nothing else
  EXPECT_FALSE(seen->hadBody);
  engine.Step();
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(Physics, DestroyedBeforeThePhysicsStepEndsItsContactsAtOnce) {
  Object* enemy = Make("enemy", {0, 0, 0}, {.trigger = true, .body = true});
  Make("tower", {0.5f, 0, 0});
  engine.Step();
  TakeLog();
  engine.Destroy(enemy);  // e.g. from a tap: still alive during this frame's physics step
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"enemy.Exit:tower", "tower.Exit:enemy"}));
  engine.Step();
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(Physics, ShotDestroyedByItsFirstHitTakesNoFurtherPart) {
  Make("enemyA", {0.3f, 0, 0});
  Make("enemyB", {-0.3f, 0, 0});
  Object* shot = Make("shot", {0, 0, 0}, {.trigger = true, .body = true});
  Ref<Shot> ref(shot->AddComponent<Shot>());
  engine.Step();
  // enemyA is older, so it is met first; the destroyed shot does not meet enemyB.
  EXPECT_EQ(TakeLog(), (Log{"enemyA.Enter:shot", "shot.Enter:enemyA"}));
  EXPECT_FALSE(ref);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"enemyA.Exit:shot"}));
}

TEST_F(Physics, CallbacksThatDestroyAndAddCollidersAreSafe) {
  // Run under the sanitizer build: every callback here invalidates something the step saw.
  Object* wrecker = Make("wrecker", {0, 0, 0}, {.trigger = true, .body = true});
  wrecker->AddComponent<Wrecker>();
  for (int i = 0; i < 6; ++i) Make(Numbered("v", i), {0.1f * i, 0.2f, 0}, {.body = i % 2 == 0});
  for (int f = 0; f < 4; ++f) engine.Step();
  EXPECT_EQ(engine.scene().objects().size(), 1u);
  EXPECT_EQ(world().contactCount(), 0u);
  // Each victim was met once and lost once; nothing reached a dead object.
  Log l = TakeLog();
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.starts_with("wrecker.Enter"); }), 6);
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.starts_with("wrecker.Exit"); }), 6);
}

TEST_F(Physics, CallbackOrderFollowsCreationOrderAndExitsComeFirst) {
  Make("t1", {5, 0, 0}, {.trigger = true});
  Object* t2 = Make("t2", {0, 0, 0}, {.trigger = true});
  Make("t3", {0.2f, 0, 0}, {.trigger = true});
  // Re-enabling shuffles the world's internal list; the report order must not change.
  t2->GetComponent<Collider>()->SetEnabled(false);
  t2->GetComponent<Collider>()->SetEnabled(true);
  Object* unit = Make("unit", {0.1f, 0, 0}, {.body = true});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"t2.Enter:unit", "unit.Enter:t2", "t3.Enter:unit", "unit.Enter:t3"}));
  unit->localPosition = {5, 0, 0};  // leaves t2 and t3, meets t1, in one step
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"t2.Exit:unit", "unit.Exit:t2", "t3.Exit:unit", "unit.Exit:t3", "t1.Enter:unit",
                            "unit.Enter:t1"}));
}

TEST_F(Physics, GridFindsExactlyThePairsABruteForceFinds) {
  // Many small shapes and a few huge ones, so that some skip the grid: on one layer; on several,
  // so that cells hold runs of layers that do or do not meet; and in two crowds so far apart
  // that cells are found by position.
  struct Case {
    const char* what;
    int layers;
    float away;  // where the second half of the shapes crowds
  } cases[] = {{"one layer", 1, 0}, {"four layers", 4, 0}, {"two crowds far apart", 4, 3000}};
  const char* names[] = {"Default", "Enemy", "Projectile", "Tower"};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    engine.ResetScene();
    log.clear();
    Random& rnd = engine.random();
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
      Object* o = engine.scene().CreateObject(Numbered("s", i));
      float off = i % 2 ? k.away : 0;
      o->localPosition = {off + rnd.Range(-12.f, 12.f), off + rnd.Range(-12.f, 12.f), 0};
      o->localRotation = rnd.Range(0.f, 360.f);
      bool big = i % 97 == 0;
      Collider* c;
      if (i % 3 == 0) {
        auto* b = o->AddComponent<BoxCollider>();
        b->size = {rnd.Range(0.1f, 1.5f), rnd.Range(0.1f, 1.5f)};
        c = b;
      } else {
        auto* r = o->AddComponent<CircleCollider>();
        r->radius = big ? 6.f : rnd.Range(0.05f, 0.8f);
        c = r;
      }
      c->isTrigger = i % 2 == 0;
      c->layer = Layer(names[rnd.Index(k.layers)]);
      if (i % 5 != 0) o->AddComponent<Body>();
      o->AddComponent<ContactLog>();
      all.push_back(c);
    }
    engine.Step();
    std::set<std::string> expected, got;
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        const Collider& a = *all[i];
        const Collider& b = *all[j];
        bool rule = (a.isTrigger || b.isTrigger) && (a.attachedBody() || b.attachedBody()) &&
                    world().layers().Meet(a.layer.index, b.layer.index);
        if (rule && ShapesOverlap(a.ShapeInWorld(), b.ShapeInWorld()))
          expected.insert(a.object().name + ".Enter:" + b.object().name);
      }
    // Each pair once per side, all of them Enter: a pair seen in two cells would also report Stay.
    Log l = TakeLog();
    for (const std::string& e : l)
      if (e.find(".Enter:s") != std::string::npos && std::stoi(e.substr(1)) < std::stoi(e.substr(e.rfind(":s") + 2)))
        got.insert(e);
    EXPECT_GT(expected.size(), 50u);
    EXPECT_EQ(l.size(), 2 * expected.size());
    EXPECT_EQ(got, expected);
  }
}

TEST_F(Physics, LayersThatDoNotMeetNeverPair) {
  ContactLayers custom;
  std::string error;
  ASSERT_TRUE(custom.Read(Json::parse(R"({"layers": ["Default", "Item"], "apart": [["Item", "Default"]]})"), "test",
                          error));
  struct Case {
    const char* a;
    const char* b;
    bool meet;
    bool customTable = false;
  } cases[] = {
      {"Enemy", "Enemy", false},  {"Projectile", "Projectile", false}, {"Enemy", "Projectile", true},
      {"Enemy", "Default", true}, {"Tower", "Tower", true},            {"Item", "Default", false, true},
      {"Item", "Item", true, true},
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    world().SetLayers(c.customTable ? custom : ContactLayers());
    Make("a", {0, 0, 0}, {.trigger = true, .body = true, .layer = c.a});
    Make("b", {0.5f, 0, 0}, {.trigger = true, .body = true, .layer = c.b});
    engine.Step();
    engine.Step();
    EXPECT_EQ(TakeLog().size(), c.meet ? 4u : 0u) << c.a << " and " << c.b;
    EXPECT_EQ(world().contactCount(), c.meet ? 1u : 0u) << c.a << " and " << c.b;
  }
}

TEST_F(Physics, ChangingALayerEndsTheContactAndChangingItBackStartsIt) {
  Object* shot = Make("shot", {0, 0, 0}, {.trigger = true, .body = true, .layer = "Enemy"});
  Object* enemy = Make("enemy", {0.5f, 0, 0}, {.trigger = true, .body = true, .layer = "Projectile"});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Enter:enemy", "enemy.Enter:shot"}));
  enemy->GetComponent<Collider>()->layer = Layer("Enemy");  // now both on a layer that does not meet itself
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Exit:enemy", "enemy.Exit:shot"}));
  engine.Step();
  EXPECT_EQ(TakeLog(), Log{});
  shot->GetComponent<Collider>()->layer = Layer("Projectile");
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"shot.Enter:enemy", "enemy.Enter:shot"}));
}

TEST_F(Physics, OnlyObjectsWithAListenerArePairedAndAListenerAddedLaterHearsEnter) {
  Object* a = Make("a", {0, 0, 0}, {.trigger = true, .body = true, .listens = false});
  Make("b", {0.5f, 0, 0}, {.trigger = true, .body = true, .listens = false});
  engine.Step();
  EXPECT_EQ(world().contactCount(), 0u);  // nobody hears it: not tracked at all
  ContactLog* ears = a->AddComponent<ContactLog>();
  a->AddComponent<Quiet>();  // the listener is not the newest behaviour when it goes
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"a.Enter:b"}));
  engine.Step();
  EXPECT_EQ(TakeLog(), (Log{"a.Stay:b"}));
  EXPECT_EQ(world().contactCount(), 1u);
  engine.Destroy(ears);
  engine.Step();  // it still hears this frame's contacts and goes at its end
  EXPECT_EQ(TakeLog(), (Log{"a.Stay:b"}));
  engine.Step();
  EXPECT_EQ(TakeLog(), Log{});
  EXPECT_EQ(world().contactCount(), 0u);
}

TEST_F(Physics, EveryListenerOfAnObjectHearsInOrder) {
  Object* crowd = Make("crowd", {0, 0, 0}, {.trigger = true, .body = true, .listens = false});
  for (int i = 0; i < 3; ++i) {
    crowd->AddComponent<ContactLog>();
    crowd->AddComponent<HearsEnter>();
  }
  Make("wall", {0.5f, 0, 0}, {.listens = false});
  engine.Step();
  EXPECT_EQ(TakeLog(), Log(6, "crowd.Enter:wall"));
  engine.Step();
  EXPECT_EQ(TakeLog(), Log(3, "crowd.Stay:wall"));
}

TEST_F(Physics, ExitReachesASideThatAnswersOnlyExit) {
  // The shot hears the Enter, the wall only the Exit: when they part, and when the shot is gone.
  for (bool destroy : {false, true}) {
    engine.ResetScene();
    Object* shot = Make("shot", {0, 0, 0}, {.trigger = true, .body = true, .listens = false});
    shot->AddComponent<HearsEnter>();
    Make("wall", {0.5f, 0, 0}, {.listens = false})->AddComponent<HearsExit>();
    engine.Step();
    EXPECT_EQ(TakeLog(), (Log{"shot.Enter:wall"}));
    if (destroy) {
      engine.Destroy(shot);
      engine.Step();  // the shot goes at the end of this frame
      engine.Step();  // and its stand-in tells the wall
    } else {
      shot->localPosition = {5, 0, 0};
      engine.Step();
    }
    EXPECT_EQ(TakeLog(), (Log{"wall.Exit:shot"})) << (destroy ? "destroyed" : "parted");
    EXPECT_EQ(world().contactCount(), 0u);
  }
}

TEST_F(Physics, BodyFoundAgainWhenBodiesComeAndGoOrParentsChange) {
  // The trigger has no body of its own: every contact needs the body `shape` finds.
  Make("trigger", {0, 0, 0}, {.trigger = true});
  Object* holder = engine.scene().CreateObject("holder");
  Object* middle = engine.scene().CreateObject("middle", holder);
  Object* other = engine.scene().CreateObject("other", engine.scene().CreateObject("spare"));  // as deep
  Object* shape = Make("shape", {0.5f, 0, 0});
  Collider* c = shape->GetComponent<Collider>();
  auto step = [&] {
    engine.Step();
    return TakeLog();
  };
  EXPECT_EQ(step(), Log{});

  Body* own = shape->AddComponent<Body>();
  EXPECT_EQ(step(), (Log{"trigger.Enter:shape", "shape.Enter:trigger"}));
  own->SetEnabled(false);
  EXPECT_EQ(step(), (Log{"trigger.Exit:shape", "shape.Exit:trigger"}));
  own->SetEnabled(true);
  EXPECT_EQ(step(), (Log{"trigger.Enter:shape", "shape.Enter:trigger"}));
  engine.Destroy(own);
  step();  // the body goes at the end of this frame
  EXPECT_EQ(step(), (Log{"trigger.Exit:shape", "shape.Exit:trigger"}));
  EXPECT_EQ(c->attachedBody(), nullptr);

  // Under a parent with a body, then under one without, then a body appears between the two.
  Body* top = holder->AddComponent<Body>();
  shape->SetParent(middle);
  EXPECT_EQ(c->attachedBody(), top);
  EXPECT_EQ(step(), (Log{"trigger.Enter:shape", "shape.Enter:trigger"}));
  shape->SetParent(other);
  EXPECT_EQ(c->attachedBody(), nullptr);
  EXPECT_EQ(step(), (Log{"trigger.Exit:shape", "shape.Exit:trigger"}));
  shape->SetParent(middle);
  Body* nearer = middle->AddComponent<Body>();
  EXPECT_EQ(c->attachedBody(), nearer);
  middle->SetParent(nullptr);  // an object further up goes: the body between stays the one
  EXPECT_EQ(c->attachedBody(), nearer);
  EXPECT_EQ(step(), (Log{"trigger.Enter:shape", "shape.Enter:trigger"}));
}

TEST_F(Physics, ShapeOverlapTable) {
  struct Case {
    const char* what;
    WorldShape a, b;
    bool overlap;
  } cases[] = {
      {"circles just touching", WorldShape::Circle(0, 0, 0, 1), WorldShape::Circle(2, 0, 0, 1), true},
      {"circles apart", WorldShape::Circle(0, 0, 0, 1), WorldShape::Circle(2.01f, 0, 0, 1), false},
      {"circle off a box corner", WorldShape::Circle(1.5f, 1.5f, 0, 0.6f), WorldShape::Box(0, 0, 0, 1, 1, 0), false},
      {"circle on a box edge", WorldShape::Circle(1.5f, 0, 0, 0.6f), WorldShape::Box(0, 0, 0, 1, 1, 0), true},
      {"circle reaches a turned box's corner", WorldShape::Circle(1.6f, 0, 0, 0.3f), WorldShape::Box(0, 0, 0, 1, 1, 45), true},
      {"bounds overlap but turned boxes do not", WorldShape::Box(0, 0, 0, 1, 1, 45), WorldShape::Box(1.6f, 1.6f, 0, 0.5f, 0.5f, 0), false},
      {"long thin box across a square", WorldShape::Box(0, 0, 0, 3, 0.1f, 30), WorldShape::Box(2, 1.1f, 0, 0.2f, 0.2f, 0), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST_F(Physics, OverlapPointPicksSmallestZThenNewest) {
  Object* back = Make("back", {0, 0, 5});
  Object* front = Make("front", {0.2f, 0, -1});
  Object* newer = Make("newer", {-0.2f, 0, -1});
  EXPECT_EQ(&world().OverlapPoint({0, 0, 0})->object(), newer);
  newer->SetActive(false);
  EXPECT_EQ(&world().OverlapPoint({0, 0, 0})->object(), front);
  front->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(&world().OverlapPoint({0, 0, 0})->object(), back);
  EXPECT_EQ(world().OverlapPoint({3, 3, 0}), nullptr);
  // A turned box: the rotated corner is inside, the unrotated corner is not.
  Object* box = Make("box", {10, 0, 0}, {.box = true});
  box->localRotation = 45;
  EXPECT_NE(world().OverlapPoint({10.69f, 0, 0}), nullptr);
  EXPECT_EQ(world().OverlapPoint({10.45f, 0.45f, 0}), nullptr);
}

TEST_F(Physics, OverlapCircleInCreationOrderWithScaleAndOffset) {
  Object* parent = engine.scene().CreateObject("parent");
  parent->localScale = {2, -3, 1};
  Object* scaled = Make("scaled", {0, 0, 0});
  scaled->SetParent(parent, false);
  scaled->localPosition = {4, 0, 0};  // world (8, 0); radius 0.5 * 3 = 1.5
  Object* shifted = Make("shifted", {0, 0, 0});
  shifted->GetComponent<Collider>()->offset = {0, 10};  // centre at (0, 10)
  shifted->localRotation = 90;                           // the offset turns with it: (-10, 0)
  Object* plain = Make("plain", {6.2f, 0, 0});
  scaled->GetComponent<Collider>()->SetEnabled(false);
  scaled->GetComponent<Collider>()->SetEnabled(true);  // reorders the world's list

  auto names = [&](Vec3 c, float r) {
    std::vector<std::string> n;
    for (Collider* k : world().OverlapCircle(c, r)) n.push_back(k->object().name);
    return n;
  };
  EXPECT_EQ(names({6, 0, 0}, 0.55f), (Log{"scaled", "plain"}));  // scaled reaches down to 8 - 1.5
  EXPECT_EQ(names({6, 0, 0}, 0.45f), (Log{"plain"}));
  EXPECT_EQ(names({-10, 0, 0}, 0.1f), (Log{"shifted"}));
  EXPECT_EQ(names({0, 10, 0}, 0.1f), Log{});
  plain->SetActive(false);
  EXPECT_EQ(names({6, 0, 0}, 0.55f), (Log{"scaled"}));
}

TEST_F(Physics, BodiesMoveWithDragAndImpulses) {
  Object* o = engine.scene().CreateObject("o");
  Body* b = o->AddComponent<Body>();
  b->velocity = {6, 0, 0};
  engine.Step();
  EXPECT_FLOAT_EQ(o->position().x, 0.1f);

  b->velocity = {};
  b->mass = 4;
  b->AddImpulse({0, 8, 0});
  EXPECT_FLOAT_EQ(b->velocity.y, 2);
  b->linearDrag = 3;
  engine.Step();
  // Drag first, then the move: v = 2 / (1 + 3/60).
  float v = 2.f / (1.f + 3.f / 60.f);
  EXPECT_FLOAT_EQ(b->velocity.y, v);
  EXPECT_FLOAT_EQ(o->position().y, v / 60.f);

  Vec3 at = o->position();
  b->simulated = false;
  engine.Step();
  o->GetComponent<Body>()->simulated = true;
  o->SetActive(false);
  engine.Step();
  o->SetActive(true);
  engine.clock().SetTimeScale(0);  // paused: the physics step does not run
  engine.Step();
  EXPECT_EQ(o->position(), at);
  engine.clock().SetTimeScale(1);
  engine.Step();
  EXPECT_GT(o->position().y, at.y);
}

TEST_F(Physics, ComponentsAreKnownToDataFilesByName) {
  auto& reg = ComponentRegistry::Get();
  struct Case {
    const char* name;
    std::vector<std::string> fields;
  } cases[] = {
      {"CircleCollider", {"isTrigger", "offset", "layer", "radius"}},
      {"BoxCollider", {"isTrigger", "offset", "layer", "size"}},
      {"Body", {"simulated", "velocity", "linearDrag", "mass"}},
  };
  for (const Case& c : cases) {
    auto made = reg.Create(c.name);
    ASSERT_TRUE(made) << c.name;
    EXPECT_EQ(made->Fields().Names(), c.fields) << c.name;
  }
}

}  // namespace
}  // namespace td
