// Objects, refs, queries, cloning, activation and the random source.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"

namespace td {
namespace {

struct Link : Behaviour {
  Ref<Object> target;
  Ref<Link> peer;
  int value = 0;
  // The counters are left out of the field table below, so a clone starts them at 0, and the clone
  // test can expect one wake-up of the clone's own.
  int awakes = 0, starts = 0, enables = 0, disables = 0;
  void Awake() override { ++awakes; }
  void Start() override { ++starts; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  TD_REFLECT(Link)
};
TD_FIELDS_OF(Link, Behaviour)
  TD_FIELD(target) TD_FIELD(peer) TD_FIELD(value)
TD_FIELDS_END

struct SceneFixture : ::testing::Test {
  Engine engine;
  Scene& scene() { return engine.scene(); }
};

// The frame passes call only classes that step; a class that inherits its step from a base still
// gets it, and one made in code without a table of its own is always called.
struct Stepper : Behaviour {
  int updates = 0, lates = 0;
  void Update() override { ++updates; }
  TD_REFLECT(Stepper)
};
TD_FIELDS_OF(Stepper, Behaviour)
TD_FIELDS_END
struct InheritsStep : Stepper {
  void LateUpdate() override { ++lates; }
  TD_REFLECT(InheritsStep)
};
TD_FIELDS_OF(InheritsStep, Stepper)
TD_FIELDS_END
struct MadeInCode : Stepper {
  // Without TD_REFLECT, the class info found for this type is the one inherited from Stepper,
  // which says there is no LateUpdate. That flag alone would make the frame pass skip this
  // override.
  void LateUpdate() override { ++lates; }
};

TEST_F(SceneFixture, FramePassesReachEveryClassThatSteps) {
  Object* o = scene().CreateObject("o");
  auto* plain = o->AddComponent<Stepper>();
  auto* inherited = o->AddComponent<InheritsStep>();
  auto* inCode = o->AddComponent<MadeInCode>();
  for (int i = 0; i < 3; ++i) engine.Step();
  EXPECT_EQ(plain->updates, 3);
  EXPECT_EQ(plain->lates, 0);
  EXPECT_EQ(inherited->updates, 3);
  EXPECT_EQ(inherited->lates, 3);
  EXPECT_EQ(inCode->updates, 3);
  EXPECT_EQ(inCode->lates, 3);
  EXPECT_TRUE(Stepper::StaticClassInfo().hasUpdate);
  EXPECT_FALSE(Stepper::StaticClassInfo().hasLateUpdate);
  // Link overrides callbacks such as Awake and OnEnable but has no per-frame step, so the update
  // pass has no reason to call it.
  EXPECT_FALSE(Link::StaticClassInfo().hasUpdate);
}

TEST_F(SceneFixture, StaleRefStaysEmptyAfterSlotReuse) {
  Object* a = scene().CreateObject("a");
  Ref<Object> old(a);
  engine.Destroy(a);
  // Destroy takes effect during the step, so the ref is checked after it.
  engine.Step();
  EXPECT_FALSE(old);
  // Fill freed slots; none of the newcomers may answer to the stale handle.
  for (int i = 0; i < 50; ++i) scene().CreateObject("n");
  EXPECT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);
}

TEST_F(SceneFixture, TagQueriesKeepCreationOrderAcrossTagChanges) {
  Object* w0 = scene().CreateObject("w0");
  Object* w1 = scene().CreateObject("w1");
  Object* w2 = scene().CreateObject("w2");
  // The tags are set in a different order from creation, so a list kept in tagging order would
  // fail here. Tagging w1 again further down must put it back between w0 and w2, not at the end.
  w2->SetTag("Waypoint");
  w0->SetTag("Waypoint");
  w1->SetTag("Waypoint");
  EXPECT_EQ(scene().FindAllWithTag("Waypoint"), (std::vector<Object*>{w0, w1, w2}));
  w1->SetTag("Other");
  w1->SetTag("Waypoint");
  EXPECT_EQ(scene().FindAllWithTag("Waypoint"), (std::vector<Object*>{w0, w1, w2}));
  EXPECT_EQ(scene().FindWithTag("Waypoint"), w0);
  w0->SetActive(false);  // inactive objects are not found
  EXPECT_EQ(scene().FindWithTag("Waypoint"), w1);
}

TEST_F(SceneFixture, FindByNameAndPath) {
  Object* canvas = scene().CreateObject("Canvas");
  Object* panel = scene().CreateObject("ShopPanel", canvas);
  Object* card = scene().CreateObject("Card", panel);
  // A name with slashes is followed from a root object, while a plain name is searched for in the
  // whole scene. FindChild takes a path relative to its object, so that path leaves out Canvas.
  EXPECT_EQ(scene().Find("Canvas/ShopPanel/Card"), card);
  EXPECT_EQ(scene().Find("ShopPanel"), panel);
  EXPECT_EQ(canvas->FindChild("ShopPanel/Card"), card);
  EXPECT_EQ(scene().Find("Canvas/Nope"), nullptr);
  panel->SetActive(false);
  EXPECT_EQ(scene().Find("ShopPanel"), nullptr);              // by name: active only
  EXPECT_EQ(scene().Find("Canvas/ShopPanel/Card"), card);     // by path: hidden panels too
}

TEST_F(SceneFixture, CloneIsNamedAndLinksPointIntoTheCopy) {
  Object* tmpl = scene().CreateObject("tower");
  Object* muzzle = scene().CreateObject("Muzzle", tmpl);
  Object* outside = scene().CreateObject("outside");
  auto* l = tmpl->AddComponent<Link>();
  auto* m = muzzle->AddComponent<Link>();
  // These two links stay inside the template: one to a child object, one to a component on it. The
  // muzzle's own link goes outside, to an object that isn't copied.
  l->target = muzzle;
  l->peer = m;
  m->target = outside;
  l->value = 7;
  Object* c = scene().Instantiate(*tmpl, {3, 4, 0}, 90);
  EXPECT_EQ(c->name, "tower(Clone)");
  EXPECT_EQ(c->position(), (Vec3{3, 4, 0}));
  EXPECT_FLOAT_EQ(c->rotation(), 90);
  ASSERT_EQ(c->childCount(), 1u);
  Object* cm = c->GetChild(0);
  EXPECT_EQ(cm->name, "Muzzle");
  auto* cl = c->GetComponent<Link>();
  EXPECT_EQ(cl->value, 7);
  // Links inside the template must lead to the clone's own muzzle; otherwise the copy would act on
  // the original. The link to the outside object keeps its target.
  EXPECT_EQ(cl->target.get(), cm);
  EXPECT_EQ(cl->peer.get(), cm->GetComponent<Link>());
  EXPECT_EQ(cm->GetComponent<Link>()->target.get(), outside);
  // The clone woke after its links were in place.
  EXPECT_EQ(cl->awakes, 1);
}

TEST_F(SceneFixture, AwakeAndStartWaitForActivation) {
  Object* panel = scene().CreateObject("panel");
  // The panel is hidden before the child exists, so the component is added under an inactive
  // parent and must not wake yet.
  panel->SetActive(false);
  Object* child = scene().CreateObject("child", panel);
  auto* l = child->AddComponent<Link>();
  engine.Step();
  EXPECT_EQ(l->awakes, 0);
  panel->SetActive(true);
  // Awake and OnEnable have run by the time SetActive returns, while Start waits for the next
  // step.
  EXPECT_EQ(l->awakes, 1);
  EXPECT_EQ(l->enables, 1);
  EXPECT_EQ(l->starts, 0);
  engine.Step();
  EXPECT_EQ(l->starts, 1);
  panel->SetActive(false);
  panel->SetActive(true);
  // Hiding and showing the panel again repeats OnEnable and OnDisable but not Awake. Disabling the
  // component itself also calls OnDisable, which makes two.
  EXPECT_EQ(l->awakes, 1);
  EXPECT_EQ(l->enables, 2);
  EXPECT_EQ(l->disables, 1);
  l->SetEnabled(false);
  EXPECT_EQ(l->disables, 2);
}

TEST_F(SceneFixture, ComponentQueriesOnHierarchy) {
  Object* root = scene().CreateObject("root");
  Object* mid = scene().CreateObject("mid", root);
  Object* leaf = scene().CreateObject("leaf", mid);
  auto* top = root->AddComponent<Link>();
  auto* low = leaf->AddComponent<Link>();
  // Both searches begin with the object itself: leaf finds its own component, while mid has none
  // and finds one above it in root or below it in leaf.
  EXPECT_EQ(leaf->GetComponentInParent<Link>(), low);
  EXPECT_EQ(mid->GetComponentInParent<Link>(), top);
  EXPECT_EQ(mid->GetComponentInChildren<Link>(), low);
  EXPECT_EQ(root->GetComponentsInChildren<Link>().size(), 2u);
  EXPECT_EQ(scene().FindObjectOfType<Link>(), top);
  engine.Destroy(top);
  engine.Step();
  // Destroying a component leaves its object alive, so root can still be asked.
  EXPECT_EQ(root->GetComponent<Link>(), nullptr);
  EXPECT_EQ(scene().FindObjectsOfType<Link>().size(), 1u);
}

TEST_F(SceneFixture, WorldTransformFollowsParents) {
  Object* p = scene().CreateObject("p");
  p->localPosition = {1, 0, 0};
  p->localRotation = 90;
  p->localScale = {2, 2, 1};
  Object* c = scene().CreateObject("c", p);
  c->localPosition = {1, 0, 0};
  // The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved
  // by the parent's (1, 0) to (1, 2). The turn goes through sine and cosine, so the comparison
  // allows a small error.
  Vec3 w = c->position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  c->SetPosition({5, 5, 0});
  EXPECT_NEAR(c->position().x, 5, 1e-5);
  EXPECT_NEAR(c->position().y, 5, 1e-5);
  // Without a parent, local and world values are the same, so the child has to take over the world
  // position and the 90 degrees it had from its parent.
  c->SetParent(nullptr);  // keeps its world place
  EXPECT_NEAR(c->localPosition.x, 5, 1e-5);
  EXPECT_FLOAT_EQ(c->rotation(), 90);
}

TEST_F(SceneFixture, DestroyingAParentTakesItsChildren) {
  Object* p = scene().CreateObject("p");
  Object* c = scene().CreateObject("c", p);
  Ref<Object> rc(c);
  engine.Destroy(p);
  // The mark reaches the children at once, but they stay readable until the step removes them.
  EXPECT_TRUE(c->pendingDestroy());
  engine.Step();
  EXPECT_FALSE(rc);
}

// A tower taking its panel with it when it goes, also when the whole scene goes.
struct TakesPartner : Behaviour {
  Ref<Object> partner;
  void OnDestroy() override {
    if (partner) engine().Destroy(partner.get());
    engine().scene().CreateObject("effect");  // and leaves a death effect behind
  }
};

TEST(SceneTeardown, OnDestroyMayDestroyAndCreate) {
  // Declared outside the block so that it outlives the engine and can be read after it.
  Ref<Object> partner;
  {
    Engine engine;
    Object* a = engine.scene().CreateObject("a");
    partner = engine.scene().CreateObject("panel");
    a->AddComponent<TakesPartner>()->partner = partner;
    engine.Step();
    engine.ResetScene("next");
    EXPECT_FALSE(partner);
    // The "effect" object created in OnDestroy during the reset must not survive into the new
    // scene.
    EXPECT_TRUE(engine.scene().objects().empty());
    // The second round leaves its objects alive, so the same OnDestroy runs from the engine's
    // destructor instead of from ResetScene.
    Object* b = engine.scene().CreateObject("b");
    b->AddComponent<TakesPartner>()->partner = engine.scene().CreateObject("panel");
    engine.Step();
  }  // the engine goes with live objects whose OnDestroy destroys and creates
  // This is still the ref to the first panel. It must read as empty even when no engine exists.
  EXPECT_FALSE(partner);
}

TEST(RandomSource, BoundsAndDeterminism) {
  // The three results fit a conversion that drops the low 8 bits: 0xFF becomes 0, and 0xFFFFFEFF
  // lands one step below the top. The remaining 24 bits are as many as a float holds exactly.
  EXPECT_EQ(Random::ToUnit(0xFFFFFFFFu), 1.f);  // 1.0 is reachable
  EXPECT_EQ(Random::ToUnit(0xFFu), 0.f);
  EXPECT_LT(Random::ToUnit(0xFFFFFEFFu), 1.f);
  Random r(42), same(42);
  std::vector<int> hist(7, 0);
  for (int i = 0; i < 2'000'000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    int k = r.Index(7);
    // The range checks use ASSERT because k indexes hist on the next lines, and a bad value would
    // write outside it.
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 7);
    ++hist[k];
  }
  // Each of the 7 results is expected about 285714 times with a standard deviation near 495, so a
  // margin of 5000 fails on real bias and not on chance. The fixed seed makes every run the same.
  for (int h : hist) EXPECT_NEAR(h, 2'000'000 / 7, 5000);
  // An empty range gives 0, where a plain remainder would divide by zero.
  EXPECT_EQ(r.Index(0), 0);
  // r has already moved on, so a fresh generator is compared with the unused one of the same seed.
  EXPECT_EQ(Random(42).NextU32(), same.NextU32());
}

}  // namespace
}  // namespace td
