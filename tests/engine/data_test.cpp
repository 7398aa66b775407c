// Scenes and templates read from JSON: every error of a bad file, template instances with
// overrides, references, the run's shared assets, and names that never reach the file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "engine/data/scene_library.h"
#include "engine/data/templates.h"
#include "engine/ui/ui.h"

namespace td {
namespace {

// Runs an Engine over a folder of JSON fixtures and checks either the objects it builds or the
// text of the errors it reports. Small reflected types stand in for game components, and they are
// registered by name before the first engine loads anything. Scenes go in through the engine or
// its scene library and templates through engine.templates(); failures come back as text, which
// Relative strips of the machine's source path before comparison. Tests tell a shared object from
// a copy by comparing pointers, so links, template clones and assets are checked by identity as
// well as by value.
struct DtWave {
  int count = 0;
  std::string enemy;
  TD_REFLECT_RECORD(DtWave)
};
TD_RECORD_OF(DtWave)
  TD_FIELD(count) TD_FIELD(enemy)
TD_FIELDS_END

struct DtLedger : Asset {
  // AssetIsSharedAcrossSceneLoads writes 7 here by code, then looks for it through the next
  // scene's link.
  int coins = 0;
  TD_REFLECT(DtLedger)
};
TD_FIELDS_OF(DtLedger, Asset)
  TD_FIELD(coins)
TD_FIELDS_END

struct DtStats : Behaviour {
  // A whole number only: the bad fixtures give it "three", 1.5 and true, and each must be refused
  // rather than converted.
  int level = 0;
  // Being a float, it sets a narrower limit than the JSON parser does. 1e39 fits a double but not
  // a float (largest about 3.4e38), so it is refused at this field, while 1e309 fits neither and
  // is refused as invalid JSON.
  float damage = 0;
  std::string label;
  // Holds records rather than components. The tests follow it through instances and variants that
  // do not override it, to show that nested data is copied along.
  std::vector<DtWave> waves;
  SpriteRef icon;
  // Takes no arguments and leaves a visible count, so a button action that names it can be checked
  // by reading level.
  void Raise() { ++level; }
  TD_REFLECT(DtStats)
};
TD_FIELDS_OF(DtStats, Behaviour)
  TD_FIELD(level) TD_FIELD(damage) TD_FIELD(label) TD_FIELD(waves) TD_FIELD(icon)
  TD_METHOD(Raise)
TD_FIELDS_END

struct DtBadge : Behaviour {
  // Tells badges of the same type apart: the base template's has rank 1, the one its variant adds
  // has rank 2.
  int rank = 0;
  TD_REFLECT(DtBadge)
};
TD_FIELDS_OF(DtBadge, Behaviour)
  TD_FIELD(rank)
TD_FIELDS_END

// Fires copies of a template that must carry a badge.
struct DtGun : Behaviour {
  // A link to a template that also promises a component: get() is the template's root object and
  // component() its DtBadge. The loader refuses a template without one, as BadPrefabs shows with
  // "towers/shell".
  Prefab<DtBadge> shot;
  TD_REFLECT(DtGun)
};
TD_FIELDS_OF(DtGun, Behaviour)
  TD_FIELD(shot)
TD_FIELDS_END

struct DtLink : Behaviour {
  // Can point at a scene object, at a child inside a template or at a whole template; the tests
  // use all three.
  Ref<Object> target;
  // A link to a component, though the file names the object that carries it. An object without a
  // DtStats, like "Plain" in BadMissingComponent, is an error and not an empty link.
  Ref<DtStats> stats;
  // The tests use it for links that leave a template, which must still point at the other template
  // after a copy.
  Ref<Object> projectile;
  Ref<DtLedger> ledger;
  // This counter and the flag after it are left out of the field list below: they record what
  // happened to the instance and are not data from a file.
  int awakes = 0;
  bool targetSetAtAwake = false;
  // Records whether target was already filled in when the behaviour woke. If links were resolved
  // after waking, target would look right by the end of the load but this flag would stay false.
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
  // The trailing slash belongs to the prefix, so what remains starts at "scenes/" or "templates/".
  const std::string prefix = kRoot + "/";
  // Repeats because one error text can hold several lines, each with its own path. Every pass
  // shortens the string, so the loop ends.
  for (size_t p; (p = s.find(prefix)) != std::string::npos;) s.erase(p, prefix.size());
  return s;
}

struct DataLoader : ::testing::Test {
  // Runs once, before the first test's fixture and its engine exist. The registry is reached
  // through a static Get(), so the types stay registered for every engine the later tests make.
  static void SetUpTestSuite() {
    auto& r = ComponentRegistry::Get();
    // The string is the name that files use in "type" and that error messages and suggestions
    // print, so renaming it breaks both the fixtures and the expected texts.
    r.Register<DtStats>("DtStats");
    r.Register<DtLink>("DtLink");
    r.Register<DtBadge>("DtBadge");
    r.Register<DtGun>("DtGun");
    r.RegisterAsset<DtLedger>("DtLedger");
  }
  // A member, so each test gets its own engine, with kRoot as the data root: the scene name "Good"
  // stands for scenes/Good.json below it.
  Engine engine{EngineConfig{kRoot, 1}};
  // Asks the engine each time, since a load can replace the scene. Call it again after a load
  // instead of keeping the reference or objects found through it.
  Scene& scene() { return engine.scene(); }
};

struct BadFile {
  const char* scene;
  std::string message;  // every line, relative to the data root
  // Set where only the file, position and kind of error are fixed and the rest of the parser's
  // wording may vary.
  bool prefixOnly = false;
};

// All cases run on one engine, so a failed load must also leave it able to try the next file.
// Because the whole text is compared, a missing, extra, reordered or left-over line fails the
// case.
TEST_F(DataLoader, BadFileGivesEveryErrorAndLoadsNothing) {
  // Indices in the paths count from 0. Lines do not always follow file order: in BadPrefabs the
  // malformed links of components[1] and components[2] come first, and only then the well-formed
  // links of components[0] and components[3] whose templates do not fit or do not exist.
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
      // Values a float or a double cannot hold are refused where they stand.
      {"BadFloats",
       "scenes/BadFloats.json: objects[0].position: expected a vector [x, y] or [x, y, z] of numbers in float range, "
       "got a list [1e+39,0]\n"
       "scenes/BadFloats.json: objects[1].scale: expected a vector [x, y] or [x, y, z] of numbers in float range, "
       "got an object {\"x\":-1e+300}\n"
       "scenes/BadFloats.json: objects[2].components[0] (DtStats).damage: expected a number in range, got 1e+39\n"
       "scenes/BadFloats.json: objects[2].components[1] (Image).color: expected a colour [r, g, b] or [r, g, b, a] of "
       "numbers in float range, got a list [1,1,1e+39]"},
      {"BadHugeNumber", "scenes/BadHugeNumber.json: line 2, column 62: invalid JSON: number too large: 1e309"},
      {"BadLongInteger",
       "scenes/BadLongInteger.json: line 2, column 61: invalid JSON: number too large: 999999999999999999999..."},
      // A button's data action must name a component and method its target has; a template link
      // must name a template carrying its class.
      {"BadClick",
       "scenes/BadClick.json: objects[2].components[0] (Button).onClick[0].component: \"Panel\" has no component "
       "\"DtStat\" (did you mean \"DtStats\"?)\n"
       "scenes/BadClick.json: objects[2].components[0] (Button).onClick[1].method: DtStats has no method \"Rasie\" "
       "(did you mean \"Raise\"?)\n"
       "scenes/BadClick.json: objects[2].components[0] (Button).onClick[2].target: the target object is missing"},
      {"BadPrefabs",
       "scenes/BadPrefabs.json: objects[0].components[1] (DtGun).shot.object: unknown field of template link "
       "{\"template\": name}\n"
       "scenes/BadPrefabs.json: objects[0].components[2] (DtGun).shot: expected an object with the fields of template "
       "link {\"template\": name}, got \"variants/gun\"\n"
       "scenes/BadPrefabs.json: objects[0].components[0] (DtGun).shot.template: expected a template that carries the "
       "component DtBadge, got {\"template\":\"towers/shell\"}\n"
       "scenes/BadPrefabs.json: objects[0].components[3] (DtGun).shot.template: unknown template \"variants/gn\" "
       "(did you mean \"variants/gun\"?)"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.scene);
    EXPECT_FALSE(engine.LoadSceneNow(c.scene));
    EXPECT_TRUE(engine.sceneLoadFailed());
    std::string got = Relative(engine.lastError());
    // A text shorter than the expected prefix is safe here: substr from 0 returns what there is,
    // and the comparison fails with the full text printed.
    if (c.prefixOnly) EXPECT_EQ(got.substr(0, c.message.size()), c.message) << got;
    else EXPECT_EQ(got, c.message);
    // Must hold even when the only faults sit in a late object, such as objects[2] of BadClick:
    // one error discards the whole scene.
    EXPECT_TRUE(scene().objects().empty());
  }
}

TEST_F(DataLoader, GoodSceneBuildsInFileOrderWithInstancesAndReferences) {
  ASSERT_TRUE(engine.LoadSceneNow("Good")) << engine.lastError();

  std::vector<std::string> waypoints;
  for (Object* w : scene().FindAllWithTag("Waypoint")) waypoints.push_back(w->name);
  // The names are out of order on purpose. Sorting by name would give W0, W1, W2, so this result
  // can only pass if file order is kept.
  EXPECT_EQ(waypoints, (std::vector<std::string>{"W2", "W0", "W1"}));

  Object* tmpl = engine.templates().Get("towers/turret");
  ASSERT_TRUE(tmpl);

  // An instance with overrides: own name, position (z kept from the template), field overrides on
  // the root and on a child, untouched fields from the template.
  Object* left = scene().Find("Left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->tag(), "Tower");
  // The -1 is the template's z, which the untouched instance "turret" shows again further down.
  EXPECT_EQ(left->localPosition, (Vec3{-3, 1, -1}));
  auto* stats = left->GetComponent<DtStats>();
  EXPECT_EQ(stats->level, 2);
  EXPECT_FLOAT_EQ(stats->damage, 2.5f);
  ASSERT_EQ(stats->waves.size(), 1u);
  EXPECT_EQ(stats->waves[0].count, 3);
  EXPECT_EQ(stats->waves[0].enemy, "slime");
  Object* muzzle = left->FindChild("Muzzle");
  ASSERT_TRUE(muzzle);
  // Overriding a field of the child's component leaves the child's own position as the template
  // has it.
  EXPECT_EQ(muzzle->localPosition, (Vec3{0, 0.75f, 0}));
  EXPECT_EQ(muzzle->GetComponent<DtStats>()->label, "hot");

  // Links inside the template point into this clone, links out of it stay on the template.
  auto* link = left->GetComponent<DtLink>();
  // The muzzle here is the one found under left, so a link still aimed at the template's muzzle
  // would fail although both have the same name.
  EXPECT_EQ(link->target.get(), muzzle);
  EXPECT_EQ(link->stats.get(), muzzle->GetComponent<DtStats>());
  EXPECT_EQ(link->projectile.get(), engine.templates().Get("towers/shell"));
  EXPECT_EQ(link->awakes, 1);
  EXPECT_TRUE(link->targetSetAtAwake);

  // The template itself is unchanged and none of its behaviours ever woke.
  EXPECT_EQ(tmpl->GetComponent<DtStats>()->level, 1);
  // The instance's muzzle reads "hot" at the same time, so the two cannot share one component.
  EXPECT_EQ(tmpl->FindChild("Muzzle")->GetComponent<DtStats>()->label, "cold");
  EXPECT_EQ(tmpl->GetComponent<DtLink>()->awakes, 0);
  // The template's own flags are on, so it is not being hidden or disabled that kept its
  // behaviours asleep. Its clones can therefore start active without any flag being changed.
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
  // A path through the visible Canvas reaches a hidden child, unlike the hidden root above, which
  // has to be looked up among the roots.
  Object* panel = scene().Find("Canvas/Panel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(watcher->target.get(), panel);
  EXPECT_EQ(watcher->stats.get(), panel->FindChild("Button")->GetComponent<DtStats>());
  EXPECT_EQ(watcher->stats->icon.name, "button_buy");
  // The panel comes later in the file than the watcher, so the link can only be set at this point
  // if waking waits until the file's objects exist.
  EXPECT_TRUE(watcher->targetSetAtAwake);
  EXPECT_EQ(watcher->ledger.get(), engine.assets().Get<DtLedger>("DtLedger"));
}

TEST_F(DataLoader, AssetIsSharedAcrossSceneLoads) {
  ASSERT_TRUE(engine.LoadSceneNow("Good")) << engine.lastError();
  // Held as a Ref across the scene change; the asset must outlive the scene through which it was
  // found.
  Ref<DtLedger> first = scene().Find("Watcher")->GetComponent<DtLink>()->ledger;
  ASSERT_TRUE(first);
  first->coins = 7;
  // Only requests the change, unlike LoadSceneNow, so the old scene stays current until the Step
  // below finishes.
  ASSERT_TRUE(engine.LoadScene("Second"));
  engine.Step();  // the requested scene replaces this one at the end of the frame
  Object* keeper = scene().Find("Keeper");
  ASSERT_TRUE(keeper);
  DtLedger* second = keeper->GetComponent<DtLink>()->ledger.get();
  // The same address proves that the second scene was linked to the existing asset; the coins
  // below show that its changed state came along.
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
    // The refusal comes at the request itself, with no Step needed to learn of it.
    EXPECT_FALSE(engine.LoadScene(name));
    EXPECT_NE(engine.lastError().find("\"" + name + "\""), std::string::npos);
    // A scene of its own lets the library be called directly, without touching the engine's
    // current scene, and shows that a refused name adds nothing to it.
    Scene probe(engine, "probe");
    std::string error;
    EXPECT_FALSE(engine.scenes().Load(name, probe, error));
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the quoted name; a suggestion may follow.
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

  // A slash is legal in a template name, as "towers/turret" shows, so these must fail because they
  // are not exact names in the index. The last one lacks its folder and the one before it carries
  // the file extension.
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
  // Identity matters beyond speed: links to a template are compared by pointer, so a second copy
  // would break them.
  EXPECT_EQ(engine.templates().Get("towers/turret"), turret);
  EXPECT_TRUE(turret->isTemplate());
  Object* shell = engine.templates().Get("towers/shell");
  ASSERT_TRUE(shell);
  EXPECT_EQ(turret->GetComponent<DtLink>()->projectile.get(), shell);
  EXPECT_EQ(shell->GetComponent<DtLink>()->projectile.get(), shell);
  // Turret and shell point at each other and shell also at itself. Such loops are allowed for
  // links in fields; loops through a base are not, as BadVariantNamesFileAndPath shows.
  EXPECT_EQ(shell->GetComponent<DtLink>()->target.get(), turret);
  EXPECT_EQ(turret->GetComponent<DtLink>()->target.get(), turret->FindChild("Muzzle"));

  // In a cycle, the partner of a broken template is broken too, whichever is asked for first.
  EXPECT_EQ(engine.templates().Get("cycle/a", &error), nullptr);
  EXPECT_EQ(Relative(error), "templates/cycle/a.json: components[1] (DtStats).level: expected a whole number, got true");
  EXPECT_EQ(engine.templates().Get("cycle/b", &error), nullptr);
  // A template that fails because of another one reports that first and then repeats the cause
  // with its own file, so the reader need not ask for the other template.
  EXPECT_EQ(Relative(error),
            "templates/cycle/b.json: uses template \"cycle/a\", which could not be loaded\n"
            "templates/cycle/a.json: components[1] (DtStats).level: expected a whole number, got true");
}

TEST_F(DataLoader, VariantIsACopyOfItsBaseWithItsDifferences) {
  std::string error;
  Object* gun = engine.templates().Get("variants/gun", &error);
  ASSERT_TRUE(gun) << error;
  Object* gun2 = engine.templates().Get("variants/gun_2", &error);
  ASSERT_TRUE(gun2) << error;
  EXPECT_TRUE(gun2->isTemplate());
  // The variant goes by the last part of its own path, not by its base's name "gun".
  EXPECT_EQ(gun2->name, "gun_2");
  EXPECT_EQ(gun2->tag(), "Tower");

  // Components in the base's order, the removed badge gone and the added one last.
  std::vector<std::string> types;
  for (const auto& b : gun2->behaviours()) types.push_back(b->TypeName());
  // The base's badge was removed and another of the same type added. The type list alone cannot
  // tell them apart, so the rank is checked below.
  EXPECT_EQ(types, (std::vector<std::string>{"DtStats", "DtLink", "DtBadge"}));
  auto* stats = gun2->GetComponent<DtStats>();
  EXPECT_EQ(stats->level, 2);
  EXPECT_FLOAT_EQ(stats->damage, 2.5f);  // kept from the base
  EXPECT_EQ(stats->label, "one");
  ASSERT_EQ(stats->waves.size(), 1u);
  EXPECT_EQ(stats->waves[0].enemy, "slime");
  EXPECT_EQ(gun2->GetComponent<DtBadge>()->rank, 2);

  // Children: the scope removed, the muzzle overridden with a child added, a child added last.
  ASSERT_EQ(gun2->childCount(), 2u);
  // Base and variant both have two children, since one was removed and one added (2 - 1 + 1 = 2).
  // The names are what show the change.
  EXPECT_EQ(gun2->GetChild(0)->name, "Barrel");
  EXPECT_EQ(gun2->GetChild(1)->name, "Sight");
  EXPECT_EQ(gun2->GetChild(1)->tag(), "Aim");
  Object* muzzle = gun2->FindChild("Barrel/Muzzle");
  ASSERT_TRUE(muzzle);
  EXPECT_EQ(muzzle->localPosition, (Vec3{0, 0.75f, 0}));
  EXPECT_EQ(muzzle->GetComponent<DtStats>()->label, "hot");

  // Links into the base point into the copy; a link to a removed part is empty, one out of the
  // base stays; an added part's child link starts from the variant's root.
  auto* link = gun2->GetComponent<DtLink>();
  EXPECT_EQ(link->target.get(), muzzle);
  EXPECT_FALSE(link->stats);
  EXPECT_EQ(link->projectile.get(), engine.templates().Get("towers/shell"));
  EXPECT_EQ(muzzle->FindChild("Flash")->GetComponent<DtLink>()->target.get(), muzzle);

  // The base is untouched.
  EXPECT_EQ(gun->GetComponent<DtStats>()->level, 1);
  EXPECT_EQ(gun->GetComponent<DtBadge>()->rank, 1);
  EXPECT_EQ(gun->FindChild("Barrel/Muzzle")->GetComponent<DtStats>()->label, "cold");
  // Building the variant must not redirect the base's links, so this one still ends at the base's
  // own muzzle.
  EXPECT_EQ(gun->GetComponent<DtLink>()->target.get(), gun->FindChild("Barrel/Muzzle"));
  EXPECT_EQ(gun->childCount(), 2u);
  EXPECT_TRUE(gun->FindChild("Scope"));

  // A variant of a variant, with flags; an instance of it starts as the file says.
  Object* gun3 = engine.templates().Get("variants/gun_3", &error);
  ASSERT_TRUE(gun3) << error;
  EXPECT_EQ(gun3->tag(), "Elite");
  EXPECT_EQ(gun3->GetComponent<DtStats>()->level, 3);
  // The waves come from the first base and pass through two levels of variants, neither of which
  // needs to repeat them.
  EXPECT_EQ(gun3->GetComponent<DtStats>()->waves.size(), 1u);
  EXPECT_FALSE(gun3->GetComponent<DtLink>()->enabled());
  EXPECT_FALSE(gun3->FindChild("Sight")->activeSelf());
  // The link is redirected at each copy: to gun_2's muzzle, then to gun_3's, and for the instance
  // below to its own.
  EXPECT_EQ(gun3->GetComponent<DtLink>()->target.get(), gun3->FindChild("Barrel/Muzzle"));
  Object* made = engine.Instantiate(*gun3, {}, 0);
  EXPECT_EQ(made->GetComponent<DtLink>()->target.get(), made->FindChild("Barrel/Muzzle"));
  // The link is disabled on gun_3, yet Awake ran once on the copy, so disabling a behaviour does
  // not hold Awake back. Benched in the Good scene got none because its object is hidden.
  EXPECT_EQ(made->GetComponent<DtLink>()->awakes, 1);
}

// The template counterpart of BadFile, with no prefix option because each message here is compared
// whole.
struct BadTemplateFile {
  const char* name;
  std::string message;  // every line, relative to the data root
};

TEST_F(DataLoader, BadVariantNamesFileAndPath) {
  // A base has to be complete before it can be copied, so a cycle that passes through a base is
  // refused even if its other half is a plain field. For ref_a, the projectile field needs ref_b,
  // whose base is ref_a again; the error is placed in ref_b.json, where the chain closes, and
  // lists the chain from the template asked for.
  const BadTemplateFile cases[] = {
      {"badvariants/field",
       "templates/badvariants/field.json: components.DtStats.levle: unknown field of DtStats (did you mean \"level\"?)"},
      {"badvariants/component",
       "templates/badvariants/component.json: children[\"Barrel/Muzzle\"].components.DtLink: template \"variants/gun\" "
       "has no DtLink on \"gun/Barrel/Muzzle\""},
      {"badvariants/child",
       "templates/badvariants/child.json: children[\"Barel/Muzzle\"]: template \"variants/gun\" has no child "
       "\"Barel/Muzzle\" (did you mean \"Barrel/Muzzle\"?)"},
      {"badvariants/nobase",
       "templates/badvariants/nobase.json: base: unknown template \"variants/gunn\" (did you mean \"variants/gun\"?)"},
      {"badvariants/loop_a",
       "templates/badvariants/loop_a.json: base: template \"badvariants/loop_b\" could not be loaded\n"
       "templates/badvariants/loop_b.json: base: a cycle of templates: badvariants/loop_a -> badvariants/loop_b -> "
       "badvariants/loop_a (a base cannot need the templates built on it)"},
      {"badvariants/self",
       "templates/badvariants/self.json: base: a cycle of templates: badvariants/self -> badvariants/self (a base "
       "cannot need the templates built on it)"},
      // A template and its own variant may not need each other through a field either.
      {"badvariants/ref_a",
       "templates/badvariants/ref_a.json: components[0] (DtLink).projectile: template \"badvariants/ref_b\" could not "
       "be loaded\n"
       "templates/badvariants/ref_b.json: base: a cycle of templates: badvariants/ref_a -> badvariants/ref_b -> "
       "badvariants/ref_a (a base cannot need the templates built on it)"},
      {"badvariants/brokenbase",
       "templates/badvariants/brokenbase.json: base: template \"bad/broken\" could not be loaded\n"
       "templates/bad/broken.json: components[0] (DtStats).level: expected a whole number, got 1.5"},
      {"badvariants/keys",
       "templates/badvariants/keys.json: addComponent: unknown key of a template variant (did you mean "
       "\"addComponents\"?)\n"
       "templates/badvariants/keys.json: children[\"Scope\"]: expected an object of overrides {\"components\": ..., "
       "\"active\": ...}, or null to remove the child, got 3\n"
       "templates/badvariants/keys.json: components.DtBadge.enabled: expected true or false, got 1"},
      {"badvariants/nested",
       "templates/badvariants/nested.json: children[0].base: only the root of a template file may be built on a base"},
  };
  for (const BadTemplateFile& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(engine.templates().Get(c.name, &error), nullptr);
    EXPECT_EQ(Relative(error), c.message);
  }
  // The other half of a cycle is refused too.
  std::string error;
  // Entered from the other side, after the first half has already failed. Only the refusal is
  // checked, not the text.
  EXPECT_EQ(engine.templates().Get("badvariants/loop_b", &error), nullptr);
  EXPECT_EQ(engine.templates().Get("badvariants/ref_b", &error), nullptr);
}

TEST_F(DataLoader, TagCheckCoversObjectsInstancesAndVariants) {
  // The check answers whether a tag is accepted and also fills known, which is where suggestions
  // such as "Enemy" for "Enemyy" come from. It must be set before the load it is meant to cover.
  engine.scenes().checks().tag = [](const std::string& tag, std::vector<std::string>& known) {
    known = {"Untagged", "Tower", "Enemy", "Waypoint", "Scope"};
    return std::find(known.begin(), known.end(), tag) != known.end();
  };
  EXPECT_FALSE(engine.LoadSceneNow("BadTag"));
  // The third object's tag fault lies inside a variant, so it takes two lines: one where the scene
  // uses the template and one in the template's file, on the overridden child.
  EXPECT_EQ(Relative(engine.lastError()),
            "scenes/BadTag.json: objects[0].tag: unknown tag \"Enemyy\" (did you mean \"Enemy\"?)\n"
            "scenes/BadTag.json: objects[1].tag: unknown tag \"Towr\" (did you mean \"Tower\"?)\n"
            "scenes/BadTag.json: objects[2].template: template \"badvariants/tag\" could not be loaded\n"
            "templates/badvariants/tag.json: children[\"Scope\"].tag: unknown tag \"Scpoe\" (did you mean \"Scope\"?)");
}

TEST_F(DataLoader, ButtonActionIsCheckedAtLoadAndCalledOnClick) {
  ASSERT_TRUE(engine.LoadSceneNow("Click")) << engine.lastError();
  // Calls the button directly, with no touch or frame, so only the action named in the file is
  // under test.
  scene().Find("Ok")->GetComponent<Button>()->Click();
  EXPECT_EQ(scene().Find("Panel")->GetComponent<DtStats>()->level, 1);
}

TEST_F(DataLoader, TemplateLinkHoldsATemplateCarryingItsClass) {
  ASSERT_TRUE(engine.LoadSceneNow("Prefabs")) << engine.lastError();
  Object* tmpl = engine.templates().Get("variants/gun_2");
  auto* gun = scene().Find("Gun")->GetComponent<DtGun>();
  // The link holds the cached template itself and not an instance; nothing is created until game
  // code asks for a copy.
  EXPECT_EQ(gun->shot.get(), tmpl);
  EXPECT_EQ(gun->shot.component(), tmpl->GetComponent<DtBadge>());
  Ref<Object> asLink = gun->shot;
  EXPECT_EQ(asLink.get(), tmpl);
  // The scene loaded without error, so a template link may be empty and reads as false. Code that
  // fires shots has to test it first.
  EXPECT_FALSE(scene().Find("Unarmed")->GetComponent<DtGun>()->shot);
  // A copy of the holder keeps the link to the template.
  Object* copy = engine.Instantiate(*scene().Find("Gun"), {}, 0);
  // Only links to parts of the copied object are redirected; the template lies outside the gun, so
  // both guns share it.
  EXPECT_EQ(copy->GetComponent<DtGun>()->shot.get(), tmpl);
}

TEST_F(DataLoader, SpriteCheckIsReplaceable) {
  // The sprite name "nope" passes here, before a check is installed. The same file is refused
  // below, so the check applies from the next load on and an earlier success is not remembered.
  EXPECT_TRUE(engine.LoadSceneNow("SpriteCheck")) << engine.lastError();
  engine.scenes().checks().sprite = [](const std::string& name) { return name != "nope"; };
  EXPECT_FALSE(engine.LoadSceneNow("SpriteCheck"));
  EXPECT_EQ(Relative(engine.lastError()),
            "scenes/SpriteCheck.json: objects[0].components[0] (DtStats).icon: unknown sprite \"nope\"");
}

}  // namespace
}  // namespace td
