// Contact layers: the layer table and its file, layer names in data, and which contact calls a
// behaviour class answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/data/templates.h"
#include "engine/physics/physics.h"

namespace td {
namespace {

// A data folder made for one test and removed after it.
class DataRoot {
 public:
  // The process id in the folder name keeps test runs going on at the same time apart. Whatever an
  // earlier run left under the same name is cleared first, so a test sees only the files it writes
  // itself.
  explicit DataRoot(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / ("td_layers_" + name + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "templates");
  }
  // Tests declare the root before the engine that reads it, so the engine is destroyed first and
  // the folder outlives it.
  ~DataRoot() { std::filesystem::remove_all(dir_); }
  // The stream is a temporary, closed and flushed at the end of the statement, so the file is
  // complete when Write returns. A folder in the file name must already exist; the constructor
  // makes only "templates". A file that cannot be opened raises nothing here.
  void Write(const std::string& file, const std::string& text) const { std::ofstream(dir_ / file) << text; }
  std::string path() const { return dir_.string(); }
  // Messages name files by their full path; tests read them relative to the folder.
  std::string Relative(std::string s) const {
    const std::string prefix = dir_.generic_string() + "/";
    // Cuts every occurrence, since a message may name more than one file. Each round shortens the
    // string and the prefix holds at least the slash, so the loop ends.
    for (size_t p; (p = s.find(prefix)) != std::string::npos;) s.erase(p, prefix.size());
    return s;
  }

 private:
  std::filesystem::path dir_;
};

TEST(ContactLayers, BuiltInTableKeepsCrowdsApart) {
  ContactLayers l;
  EXPECT_EQ(l.names(), (std::vector<std::string>{"Default", "Enemy", "Projectile", "Tower", "Fighter", "Item", "UI"}));
  // Find turns a name into its position in the list, here 1, 2 and 3, and Meet takes those
  // positions.
  const int enemy = l.Find("Enemy"), shot = l.Find("Projectile"), tower = l.Find("Tower");
  EXPECT_FALSE(l.Meet(enemy, enemy));
  EXPECT_FALSE(l.Meet(shot, shot));
  EXPECT_TRUE(l.Meet(enemy, shot));
  EXPECT_TRUE(l.Meet(tower, tower));
  EXPECT_TRUE(l.Meet(0, enemy));
  EXPECT_TRUE(l.Meet(20, enemy));  // a number past the list meets everything
  // A misspelt name gives -1 rather than falling back to "Default", which is 0.
  EXPECT_EQ(l.Find("Enemey"), -1);
}

TEST(ContactLayers, FileGivesTheListAndThePairsApart) {
  ContactLayers l;
  std::string error;
  ASSERT_TRUE(l.Read(Json::parse(R"({"layers": ["Default", "Ghost", "Wall"], "apart": [["Ghost", "Wall"]]})"),
                     "layers.json", error))
      << error;
  EXPECT_EQ(l.names(), (std::vector<std::string>{"Default", "Ghost", "Wall"}));
  // Ghost is 1 and Wall is 2. The file lists the pair once, and it must hold whichever side is
  // asked first.
  EXPECT_FALSE(l.Meet(1, 2));
  EXPECT_FALSE(l.Meet(2, 1));
  // In the built-in table 1 is Enemy, which does not meet itself, so a pair left over from there
  // would show up here.
  EXPECT_TRUE(l.Meet(1, 1));  // nothing apart from the built-in table survives
  EXPECT_EQ(l.Find("Enemy"), -1);
}

// A finger passes through the untouched layers: a shot over a tower does not take the tower's tap.
TEST(ContactLayers, ATouchPassesThroughUntouchedLayers) {
  // The second round leaves the "untouched" key out altogether, which also shows that the key is
  // optional.
  for (bool untouched : {true, false}) {
    SCOPED_TRACE(untouched);
    Engine engine;
    ContactLayers l;
    std::string error;
    ASSERT_TRUE(l.Read(Json::parse(std::string(R"({"layers": ["Default", "Shot"], "apart": [])") +
                                   (untouched ? R"(, "untouched": ["Shot"]})" : "}")),
                       "layers.json", error))
        << error;
    engine.physics().SetLayers(l);
    Object* tower = engine.scene().CreateObject("Tower");
    tower->AddComponent<CircleCollider>()->radius = 0.5f;
    Object* shot = engine.scene().CreateObject("Shot");  // newer, so on top where both are touched
    auto* c = shot->AddComponent<CircleCollider>();
    c->radius = 0.2f;
    // Position 1 is "Shot" in the list above. The tower's collider names no layer and so stays on
    // "Default".
    c->layer.index = 1;
    engine.Step();
    // The point lies 0.1 from both centres, inside radius 0.5 and radius 0.2 alike, so the
    // untouched setting alone decides which collider is returned.
    Collider* hit = engine.physics().OverlapPoint(Vec3{0.1f, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->object(), untouched ? tower : shot);
  }
  EXPECT_FALSE(ContactLayers().Touched(ContactLayers().Find("Projectile")));  // built in
}

TEST(ContactLayers, BadFileNamesThePathAndChangesNothing) {
  // "Default" plus L0 to L31 makes 33 names, one more than the table takes.
  std::string many = R"({"layers": ["Default")";
  for (int i = 0; i < 32; ++i) many += ", \"L" + std::to_string(i) + "\"";
  many += R"(], "apart": []})";
  struct Case {
    std::string json, message;
  } cases[] = {
      {"[1]", R"(layers.json: expected an object with "layers" and "apart", got a list [1])"},
      {R"({"layers": ["Default"], "apart": [], "apartt": []})",
       R"(layers.json: apartt: unknown key of the layer table (did you mean "apart"?))"},
      {R"({"layers": ["Default"]})", R"(layers.json: apart: missing: the layer table gives both "layers" and "apart")"},
      {R"({"layers": [], "apart": []})", "layers.json: layers: expected a list of layer names, got a list []"},
      {R"({"layers": ["Enemy", "Default"], "apart": []})",
       R"(layers.json: layers[0]: expected "Default" first (colliders that name no layer are on it), got "Enemy")"},
      {R"({"layers": ["Default", 3], "apart": []})", "layers.json: layers[1]: expected a layer name, got 3"},
      {R"({"layers": ["Default", "Enemy", "Enemy"], "apart": []})", R"(layers.json: layers[2]: "Enemy" is listed twice)"},
      {many, "layers.json: layers: at most 32 layers, got 33"},
      {R"({"layers": ["Default", "Enemy"], "apart": [["Enemy"]]})",
       R"(layers.json: apart[0]: expected a pair of layer names such as ["Enemy", "Enemy"], got a list ["Enemy"])"},
      {R"({"layers": ["Default", "Enemy"], "apart": [["Enemy", "Enemey"]]})",
       R"(layers.json: apart[0][1]: unknown layer "Enemey" (did you mean "Enemy"?); the layers are Default, Enemy)"},
      {R"({"layers": ["Default", "Shot"], "apart": [], "untouched": "Shot"})",
       R"(layers.json: untouched: expected a list of layer names, got "Shot")"},
      {R"({"layers": ["Default", "Shot"], "apart": [], "untouched": ["Shots"]})",
       R"(layers.json: untouched[0]: unknown layer "Shots" (did you mean "Shot"?); the layers are Default, Shot)"},
  };
  // Each case starts from a fresh built-in table, so one refused file cannot affect the next. The
  // whole message is compared, including the path to the faulty entry and the suggested spelling.
  for (const Case& c : cases) {
    ContactLayers l;
    std::string error;
    EXPECT_FALSE(l.Read(Json::parse(c.json), "layers.json", error)) << c.json;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(l.names(), ContactLayers().names()) << c.json;
  }
}

TEST(ContactLayers, DataNamesLayersAndAnUnknownNameIsALoadError) {
  DataRoot root("names");
  root.Write("layers.json", R"({"layers": ["Default", "Ghost"], "apart": []})");
  root.Write("templates/ghost.json",
             R"({"name": "ghost", "components": [{"type": "CircleCollider", "layer": "Ghost"}]})");
  root.Write("templates/typo.json",
             R"({"name": "typo", "components": [{"type": "CircleCollider", "layer": "Ghots"}]})");
  root.Write("templates/number.json", R"({"name": "number", "components": [{"type": "BoxCollider", "layer": 1}]})");
  // Made after the files are written, because the layer error and the templates are asked for
  // right away.
  Engine engine(EngineConfig{root.path(), 1});
  EXPECT_EQ(engine.physics().layerError(), "");

  Object* ghost = engine.templates().Get("ghost");
  ASSERT_TRUE(ghost);
  // The collider is found through its base class, and "Ghost" is second in the list, hence 1.
  EXPECT_EQ(ghost->GetComponent<Collider>()->layer.index, 1);
  std::string error;
  EXPECT_FALSE(engine.templates().Get("typo", &error));
  EXPECT_EQ(root.Relative(error),
            R"(templates/typo.json: components[0] (CircleCollider).layer: unknown layer "Ghots" (did you mean "Ghost"?); )"
            "the layers are Default, Ghost");
  // 1 would be a valid position in this table, yet data must give the name. The error text is
  // replaced, not appended to, so the same string serves both failures.
  EXPECT_FALSE(engine.templates().Get("number", &error));
  EXPECT_EQ(root.Relative(error), "templates/number.json: components[0] (BoxCollider).layer: expected a layer name, got 1");

  // The script and the dump speak names too.
  const TypeOps& ops = TypeOpsFor<ContactLayer>();
  ContactLayer layer;
  EXPECT_TRUE(ops.set(&layer, ScriptValue::Str("Ghost")));
  EXPECT_EQ(layer.index, 1);
  // A refused name leaves the value alone: the get and the dump below still give "Ghost".
  EXPECT_FALSE(ops.set(&layer, ScriptValue::Str("Wall")));
  ScriptValue got;
  ASSERT_TRUE(ops.get(&layer, got));
  EXPECT_EQ(got.text, "Ghost");
  Json dumped;
  ops.dump(&layer, dumped);
  EXPECT_EQ(dumped, "Ghost");
}

TEST(ContactLayers, BrokenFileFailsEveryLoadThatNamesALayer) {
  DataRoot root("broken");
  // The list itself is sound and holds "Ghost"; only the pair is misspelt. The file is still
  // refused as a whole, so even a correct "Ghost" in a template cannot load.
  root.Write("layers.json", R"({"layers": ["Default", "Ghost"], "apart": [["Ghost", "Gost"]]})");
  root.Write("templates/ghost.json",
             R"({"name": "ghost", "components": [{"type": "CircleCollider", "layer": "Ghost"}]})");
  root.Write("templates/plain.json", R"({"name": "plain", "components": [{"type": "CircleCollider"}]})");
  Engine engine(EngineConfig{root.path(), 1});
  const std::string why = R"(layers.json: apart[0][1]: unknown layer "Gost" (did you mean "Ghost"?); the layers are Default, Ghost)";
  EXPECT_EQ(root.Relative(engine.physics().layerError()), why);
  std::string error;
  EXPECT_FALSE(engine.templates().Get("ghost", &error));
  EXPECT_EQ(root.Relative(error),
            "templates/ghost.json: components[0] (CircleCollider).layer: the layer table cannot be used: " + why);
  // This collider names no layer, so it needs nothing from the table and loads despite the broken
  // file.
  EXPECT_TRUE(engine.templates().Get("plain"));

  // Without a file: the built-in table.
  DataRoot none("none");
  // A missing layers.json is not an error, unlike one that cannot be used.
  Engine plain(EngineConfig{none.path(), 1});
  EXPECT_EQ(plain.physics().layerError(), "");
  EXPECT_EQ(plain.physics().layers().names(), ContactLayers().names());
}

struct HearsNothing : Behaviour {
  void Update() override {}
  TD_REFLECT(HearsNothing)
};
struct HearsEnter : Behaviour {
  void OnTriggerEnter(Collider&) override {}
  TD_REFLECT(HearsEnter)
};
// Overrides nothing itself, so the Enter it answers can come only from its base class.
struct KeepsEnter : HearsEnter {
  TD_REFLECT(KeepsEnter)
};
struct AddsExit : HearsEnter {
  void OnTriggerExit(Collider&) override {}
  TD_REFLECT(AddsExit)
};
// Without TD_REFLECT the nearest table is that of HearsEnter, which knows nothing of the Stay
// added here. Such a class is therefore taken to answer every call, so that none is lost.
struct NoTable : HearsEnter {
  void OnTriggerStay(Collider&) override {}
};
// The tables hold no fields, but each names its base class, which links KeepsEnter and AddsExit to
// HearsEnter. NoTable is left out on purpose.
TD_FIELDS_OF(HearsNothing, Behaviour) TD_FIELDS_END
TD_FIELDS_OF(HearsEnter, Behaviour) TD_FIELDS_END
TD_FIELDS_OF(KeepsEnter, HearsEnter) TD_FIELDS_END
TD_FIELDS_OF(AddsExit, HearsEnter) TD_FIELDS_END

TEST(ContactLayers, ClassesSayWhichContactCallsTheyAnswer) {
  struct Case {
    const char* what;
    // These behaviours are attached to no object and no engine is running, so the answer depends
    // on the class alone.
    std::unique_ptr<Behaviour> b;
    uint8_t calls;
  } cases[] = {
      {"plain behaviour", std::make_unique<Behaviour>(), 0},
      {"overrides something else", std::make_unique<HearsNothing>(), 0},
      {"overrides Enter", std::make_unique<HearsEnter>(), kContactEnter},
      {"inherits Enter", std::make_unique<KeepsEnter>(), kContactEnter},
      {"adds Exit to an inherited Enter", std::make_unique<AddsExit>(), kContactEnter | kContactExit},
      {"no table of its own: asked everything", std::make_unique<NoTable>(), kContactAll},
      {"a collider", std::make_unique<CircleCollider>(), 0},
  };
  // Taken by reference because a case owns its behaviour and cannot be copied.
  for (const Case& c : cases) EXPECT_EQ(ContactCallsOf(*c.b), c.calls) << c.what;
}

}  // namespace
}  // namespace td
