// Scenes and templates read from JSON: every error of a bad file, template instances with
// overrides, references, the run's shared assets, and names that never reach the file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "engine/data/scene_library.h"
#include "engine/data/templates.h"

namespace td {
namespace {

struct DtWave {
  int count = 0;
  std::string enemy;
  TD_REFLECT_RECORD(DtWave)
};
TD_RECORD_OF(DtWave)
  TD_FIELD(count) TD_FIELD(enemy)
TD_FIELDS_END

struct DtLedger : Asset {
  int coins = 0;
  TD_REFLECT(DtLedger)
};
TD_FIELDS_OF(DtLedger, Asset)
  TD_FIELD(coins)
TD_FIELDS_END

struct DtStats : Behaviour {
  int level = 0;
  float damage = 0;
  std::string label;
  std::vector<DtWave> waves;
  SpriteRef icon;
  TD_REFLECT(DtStats)
};
TD_FIELDS_OF(DtStats, Behaviour)
  TD_FIELD(level) TD_FIELD(damage) TD_FIELD(label) TD_FIELD(waves) TD_FIELD(icon)
TD_FIELDS_END

struct DtLink : Behaviour {
  Ref<Object> target;
  Ref<DtStats> stats;
  Ref<Object> projectile;
  Ref<DtLedger> ledger;
  int awakes = 0;
  bool targetSetAtAwake = false;
  void Awake() override {
    ++awakes;
    targetSetAtAwake = static_cast<bool>(target);
  }
  TD_REFLECT(DtLink)
};
TD_FIELDS_OF(DtLink, Behaviour)
  TD_FIELD(target) TD_FIELD(stats) TD_FIELD(projectile) TD_FIELD(ledger)
TD_FIELDS_END

const std::string kRoot = std::string(TD_SOURCE_DIR) + "/tests/engine/fixtures/data";

// Messages name files by their full path; the tests read them relative to the data root.
std::string Relative(std::string s) {
  const std::string prefix = kRoot + "/";
  for (size_t p; (p = s.find(prefix)) != std::string::npos;) s.erase(p, prefix.size());
  return s;
}

struct DataLoader : ::testing::Test {
  static void SetUpTestSuite() {
    auto& r = ComponentRegistry::Get();
    r.Register<DtStats>("DtStats");
    r.Register<DtLink>("DtLink");
    r.RegisterAsset<DtLedger>("DtLedger");
  }
  Engine engine{EngineConfig{kRoot, 1}};
  Scene& scene() { return engine.scene(); }
};

struct BadFile {
  const char* scene;
  std::string message;  // every line, relative to the data root
  bool prefixOnly = false;
};

TEST_F(DataLoader, BadFileGivesEveryErrorAndLoadsNothing) {
  const BadFile cases[] = {
      {"BadFieldType",
       R"(scenes/BadFieldType.json: objects[0].components[0] (DtStats).level: expected a whole number, got "three")"},
      {"BadUnknownField",
       R"(scenes/BadUnknownField.json: objects[0].components[0] (DtStats).damgae: unknown field of DtStats (did you mean "damage"?))"},
      {"BadUnknownComponent",
       R"(scenes/BadUnknownComponent.json: objects[0].components[0].type: unknown component type "DtStat" (did you mean "DtStats"?))"},
      {"BadMissingType",
       R"(scenes/BadMissingType.json: objects[0].components[0]: missing "type" (the component's class name))"},
      {"BadSyntax", "scenes/BadSyntax.json: line 3, column 3: invalid JSON: ", true},
      {"BadUnknownTemplate",
       R"(scenes/BadUnknownTemplate.json: objects[0].template: unknown template "towers/turet" (did you mean "towers/turret"?))"},
      {"BadObjectPath",
       R"(scenes/BadObjectPath.json: objects[1].components[0] (DtLink).target: no object "Canvas/Pannel" in the scene (did you mean "Canvas/Panel"?))"},
      {"BadMissingComponent",
       R"(scenes/BadMissingComponent.json: objects[1].components[0] (DtLink).stats: expected an object that carries the referenced component, got {"object":"Plain"})"},
      {"BadVector", R"(scenes/BadVector.json: objects[0].position: expected a vector [x, y] or [x, y, z], got a list [1])"},
      {"BadSeveral",
       "scenes/BadSeveral.json: objects[0].positon: unknown key of an object (did you mean \"position\"?)\n"
       "scenes/BadSeveral.json: objects[0].components[0] (DtStats).damage: expected a number, got \"big\"\n"
       "scenes/BadSeveral.json: objects[0].components[1]: expected a component {\"type\": ...}, got 7\n"
       "scenes/BadSeveral.json: objects[1]: missing \"name\" (every object needs one)\n"
       "scenes/BadSeveral.json: objects[2].components[0] (DtLink).ledger: unknown asset \"DtLedgr\" (did you mean \"DtLedger\"?)\n"
       "scenes/BadSeveral.json: objects[2].components[0] (DtLink).target: no object \"Nowhere\" in the scene"},
      // A broken template reports its own file; used twice, its lines still appear once.
      {"BadTemplate",
       "scenes/BadTemplate.json: objects[0].template: template \"bad/broken\" could not be loaded\n"
       "templates/bad/broken.json: components[0] (DtStats).level: expected a whole number, got 1.5\n"
       "scenes/BadTemplate.json: objects[1].template: template \"bad/sceneref\" could not be loaded\n"
       "templates/bad/sceneref.json: components[0] (DtLink).target: a template cannot refer to scene objects; "
       "use {\"child\": path} or {\"template\": name}\n"
       "scenes/BadTemplate.json: objects[2].template: template \"bad/broken\" could not be loaded"},
      {"BadOverride",
       "scenes/BadOverride.json: objects[0].children[\"Muzle\"]: template \"towers/turret\" has no child \"Muzle\" "
       "(did you mean \"Muzzle\"?)\n"
       "scenes/BadOverride.json: objects[0].children[\"Muzzle\"].components.DtLink: template \"towers/turret\" has no "
       "DtLink on \"turret/Muzzle\""},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.scene);
    EXPECT_FALSE(engine.LoadSceneNow(c.scene));
    EXPECT_TRUE(engine.sceneLoadFailed());
    std::string got = Relative(engine.lastError());
    if (c.prefixOnly) EXPECT_EQ(got.substr(0, c.message.size()), c.message) << got;
    else EXPECT_EQ(got, c.message);
    EXPECT_TRUE(scene().objects().empty());
  }
}

TEST_F(DataLoader, GoodSceneBuildsInFileOrderWithInstancesAndReferences) {
  ASSERT_TRUE(engine.LoadSceneNow("Good")) << engine.lastError();

  std::vector<std::string> waypoints;
  for (Object* w : scene().FindAllWithTag("Waypoint")) waypoints.push_back(w->name);
  EXPECT_EQ(waypoints, (std::vector<std::string>{"W2", "W0", "W1"}));

  Object* tmpl = engine.templates().Get("towers/turret");
  ASSERT_TRUE(tmpl);

  // An instance with overrides: own name, position (z kept from the template), field overrides on
  // the root and on a child, untouched fields from the template.
  Object* left = scene().Find("Left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->tag(), "Tower");
  EXPECT_EQ(left->localPosition, (Vec3{-3, 1, -1}));
  auto* stats = left->GetComponent<DtStats>();
  EXPECT_EQ(stats->level, 2);
  EXPECT_FLOAT_EQ(stats->damage, 2.5f);
  ASSERT_EQ(stats->waves.size(), 1u);
  EXPECT_EQ(stats->waves[0].count, 3);
  EXPECT_EQ(stats->waves[0].enemy, "slime");
  Object* muzzle = left->FindChild("Muzzle");
  ASSERT_TRUE(muzzle);
  EXPECT_EQ(muzzle->localPosition, (Vec3{0, 0.75f, 0}));
  EXPECT_EQ(muzzle->GetComponent<DtStats>()->label, "hot");

  // Links inside the template point into this clone, links out of it stay on the template.
  auto* link = left->GetComponent<DtLink>();
  EXPECT_EQ(link->target.get(), muzzle);
  EXPECT_EQ(link->stats.get(), muzzle->GetComponent<DtStats>());
  EXPECT_EQ(link->projectile.get(), engine.templates().Get("towers/shell"));
  EXPECT_EQ(link->awakes, 1);
  EXPECT_TRUE(link->targetSetAtAwake);

  // The template itself is unchanged and none of its behaviours ever woke.
  EXPECT_EQ(tmpl->GetComponent<DtStats>()->level, 1);
  EXPECT_EQ(tmpl->FindChild("Muzzle")->GetComponent<DtStats>()->label, "cold");
  EXPECT_EQ(tmpl->GetComponent<DtLink>()->awakes, 0);
  EXPECT_TRUE(tmpl->activeSelf());
  EXPECT_TRUE(tmpl->GetComponent<DtLink>()->enabled());

  // Without overrides an instance keeps the template's name (no "(Clone)") and place.
  Object* plain = scene().Find("turret");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->localPosition, (Vec3{0, 0, -1}));

  // Hidden from the start, with a disabled behaviour: nothing of it wakes.
  Object* benched = nullptr;  // hidden, so only a walk over the roots finds it
  for (Object* o : scene().roots())
    if (o->name == "Benched") benched = o;
  ASSERT_TRUE(benched);
  EXPECT_FALSE(benched->activeSelf());
  EXPECT_FALSE(benched->GetComponent<DtLink>()->enabled());
  EXPECT_EQ(benched->GetComponent<DtLink>()->awakes, 0);

  // References to a hidden panel and to a component under it, written before the panel in the file.
  auto* watcher = scene().Find("Watcher")->GetComponent<DtLink>();
  Object* panel = scene().Find("Canvas/Panel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(watcher->target.get(), panel);
  EXPECT_EQ(watcher->stats.get(), panel->FindChild("Button")->GetComponent<DtStats>());
  EXPECT_EQ(watcher->stats->icon.name, "button_buy");
  EXPECT_TRUE(watcher->targetSetAtAwake);
  EXPECT_EQ(watcher->ledger.get(), engine.assets().Get<DtLedger>("DtLedger"));
}

TEST_F(DataLoader, AssetIsSharedAcrossSceneLoads) {
  ASSERT_TRUE(engine.LoadSceneNow("Good")) << engine.lastError();
  Ref<DtLedger> first = scene().Find("Watcher")->GetComponent<DtLink>()->ledger;
  ASSERT_TRUE(first);
  first->coins = 7;
  ASSERT_TRUE(engine.LoadScene("Second"));
  engine.Step();  // the requested scene replaces this one at the end of the frame
  Object* keeper = scene().Find("Keeper");
  ASSERT_TRUE(keeper);
  DtLedger* second = keeper->GetComponent<DtLink>()->ledger.get();
  EXPECT_EQ(second, first.get());
  EXPECT_EQ(second->coins, 7);
  std::string why;
  EXPECT_EQ(engine.assets().Get("DtLedgr", &why), nullptr);
  EXPECT_EQ(why, "unknown asset \"DtLedgr\" (did you mean \"DtLedger\"?)");
}

TEST_F(DataLoader, NamesOutsideTheIndexAreRefused) {
  // Each of these would reach a real file if a path were built from the name.
  for (const std::string name : {"../secret", "x/y", "../scenes/Good", "./Good", "Goood", "", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(engine.LoadScene(name));
    EXPECT_NE(engine.lastError().find("\"" + name + "\""), std::string::npos);
    Scene probe(engine, "probe");
    std::string error;
    EXPECT_FALSE(engine.scenes().Load(name, probe, error));
    EXPECT_EQ(error.rfind("unknown scene \"" + name + "\"", 0), 0u) << error;
    EXPECT_TRUE(probe.objects().empty());
  }
  std::string error;
  Scene probe(engine, "probe");
  engine.scenes().Load("Goood", probe, error);
  EXPECT_NE(error.find("(did you mean \"Good\"?)"), std::string::npos) << error;

  auto names = engine.scenes().Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Good"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "x/y"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "secret"), names.end());

  for (const std::string name : {"../scenes/Good", "towers/../towers/turret", "towers/turret.json", "turret"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(engine.templates().Get(name, &error), nullptr);
    EXPECT_EQ(error.rfind("unknown template \"" + name + "\"", 0), 0u) << error;
  }
}

TEST_F(DataLoader, TemplatesAreCachedAndMayReferToThemselvesAndEachOther) {
  std::string error;
  Object* turret = engine.templates().Get("towers/turret", &error);
  ASSERT_TRUE(turret) << error;
  EXPECT_EQ(engine.templates().Get("towers/turret"), turret);
  EXPECT_TRUE(turret->isTemplate());
  Object* shell = engine.templates().Get("towers/shell");
  ASSERT_TRUE(shell);
  EXPECT_EQ(turret->GetComponent<DtLink>()->projectile.get(), shell);
  EXPECT_EQ(shell->GetComponent<DtLink>()->projectile.get(), shell);
  EXPECT_EQ(shell->GetComponent<DtLink>()->target.get(), turret);
  EXPECT_EQ(turret->GetComponent<DtLink>()->target.get(), turret->FindChild("Muzzle"));

  // In a cycle, the partner of a broken template is broken too, whichever is asked for first.
  EXPECT_EQ(engine.templates().Get("cycle/a", &error), nullptr);
  EXPECT_EQ(Relative(error), "templates/cycle/a.json: components[1] (DtStats).level: expected a whole number, got true");
  EXPECT_EQ(engine.templates().Get("cycle/b", &error), nullptr);
  EXPECT_EQ(Relative(error),
            "templates/cycle/b.json: uses template \"cycle/a\", which could not be loaded\n"
            "templates/cycle/a.json: components[1] (DtStats).level: expected a whole number, got true");
}

TEST_F(DataLoader, SpriteCheckIsReplaceable) {
  EXPECT_TRUE(engine.LoadSceneNow("SpriteCheck")) << engine.lastError();
  engine.scenes().checks().sprite = [](const std::string& name) { return name != "nope"; };
  EXPECT_FALSE(engine.LoadSceneNow("SpriteCheck"));
  EXPECT_EQ(Relative(engine.lastError()),
            "scenes/SpriteCheck.json: objects[0].components[0] (DtStats).icon: unknown sprite \"nope\"");
}

}  // namespace
}  // namespace td
