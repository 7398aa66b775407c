// Data and scripts from outside cannot crash the program or make it crawl: values nested
// without end, numbers no float or double holds, templates chained without end, huge names,
// and the state dump of a deep tree or of bad text all end in a clear message or a bounded result.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/dump.h"
#include "backends/headless/script.h"
#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/data/templates.h"

namespace td {
namespace {

namespace fs = std::filesystem;

struct LimitStats : Behaviour {
  float value = 0;
  TD_REFLECT(LimitStats)
};
TD_FIELDS_OF(LimitStats, Behaviour)
  TD_FIELD(value)
TD_FIELDS_END

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A data folder of its own, written by the test and removed after it.
struct DataLimits : ::testing::Test {
  static void SetUpTestSuite() { ComponentRegistry::Get().Register<LimitStats>("LimitStats"); }
  DataLimits() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / ("td-data-limits-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
  }
  ~DataLimits() override { fs::remove_all(root); }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }
  // The error of loading a scene made of one object with these components.
  std::string SceneError(const std::string& text) {
    Write("scenes/S.json", text);
    Engine engine{EngineConfig{root.string(), 1}};
    EXPECT_FALSE(engine.LoadSceneNow("S"));
    EXPECT_TRUE(engine.scene().objects().empty());
    std::string e = engine.lastError();
    const std::string prefix = (root / "scenes/S.json").generic_string() + ": ";
    return e.rfind(prefix, 0) == 0 ? e.substr(prefix.size()) : e;
  }
  fs::path root;
};

std::string Nested(int depth, const std::string& inner) { return Repeat("[", depth) + inner + Repeat("]", depth); }

TEST_F(DataLimits, DeepValuesAreRefusedWhereTheyStart) {
  // 64 levels in all is the most a file may nest; the scene, its list and the object take 5.
  const std::string head = R"({"objects": [{"name": "A", "components": [{"type": "LimitStats", "value": )";
  const std::string tail = "}]}]}";
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string scene = R"({"objects": [)", child = R"({"name": "a", "children": [)";
  const std::string deepChildren = scene + Repeat(child, 10000) + "]" + Repeat("}]", 10000) + "}";
  // The 32nd object opens the 65th level.
  const std::string deepChildrenAt = std::to_string(scene.size() + 31 * child.size() + 1);
  const Case cases[] = {
      {head + Nested(59, "1") + tail,
       "objects[0].components[0] (LimitStats).value: expected a number, got a list " + Repeat("[", 57) + "..."},
      {head + Nested(60, "1") + tail,
       "line 1, column " + std::to_string(head.size() + 60) + ": invalid JSON: lists and objects nested deeper than 64 levels"},
      {head + Nested(20000, "1") + tail,
       "line 1, column " + std::to_string(head.size() + 60) + ": invalid JSON: lists and objects nested deeper than 64 levels"},
      // 20 000 levels of objects in objects.
      {deepChildren, "line 1, column " + deepChildrenAt + ": invalid JSON: lists and objects nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(SceneError(c.text), c.message);
  }
}

TEST_F(DataLimits, TemplatesChainedTooDeepAreRefused) {
  // chain/0 is built on chain/1, ... on chain/79, a whole template.
  for (int i = 0; i < 79; ++i)
    Write("templates/chain/" + std::to_string(i) + ".json", R"({"base": "chain/)" + std::to_string(i + 1) + R"("})");
  Write("templates/chain/79.json", R"({"name": "end", "components": [{"type": "LimitStats", "value": 2}]})");
  {
    Engine engine{EngineConfig{root.string(), 1}};
    std::string error;
    EXPECT_EQ(engine.templates().Get("chain/0", &error), nullptr);
    EXPECT_NE(error.find("chain/64.json: not read: more than 64 templates would be loading at once (bases and "
                         "template references nested that deep, from \"chain/0\")"),
              std::string::npos)
        << error;
  }
  // Less deep is fine.
  Engine engine{EngineConfig{root.string(), 1}};
  std::string error;
  Object* t = engine.templates().Get("chain/20", &error);
  ASSERT_NE(t, nullptr) << error;
  EXPECT_FLOAT_EQ(t->GetComponent<LimitStats>()->value, 2);
}

TEST_F(DataLimits, HugeNamesGetTheirMessageWithoutAHint) {
  const std::string name(100000, 'x');
  EXPECT_EQ(SceneError(R"({"objects": [{"name": "A", "components": [{"type": ")" + name + R"("}]}]})"),
            "objects[0].components[0].type: unknown component type \"" + name + "\"");
  EXPECT_EQ(ClosestName(name, {name.substr(1), "LimitStats"}), "");
  // Hints for ordinary typos stay.
  EXPECT_EQ(ClosestName("LimtStats", {name, "LimitStats"}), "LimitStats");
}

TEST(DescribeJson, ShowsAShortPrefixOfAnyValue) {
  Json many = Json::array();
  for (int i = 0; i < 100000; ++i) many.push_back(i % 10);
  Json deep = 1;
  for (int i = 0; i < 1000; ++i) deep = Json::array({deep});
  const std::string chinese = Repeat("铜管", 40);  // three bytes a character
  struct Case {
    Json value;
    std::string text;
  };
  const Case cases[] = {
      {Json(7), "7"},
      {Json("a\"b"), R"("a\"b")"},
      {Json::parse(R"({"b": 1, "a": [1, 2.5, null]})"), R"(an object {"a":[1,2.5,null],"b":1})"},
      {Json::array(), "a list []"},
      {many, "a list [0,1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,..."},
      {deep, "a list " + Repeat("[", 57) + "..."},
      // Never a character cut in two.
      {Json(chinese), "\"" + Repeat("铜管", 9) + "...",},
      {Json::object({{chinese, 1}}), "an object {\"" + Repeat("铜管", 9) + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeJson(c.value), c.text);
}

TEST(ScriptNumbers, NumbersBeyondAFloatAreRefusedWithTheLine) {
  const std::string longNumber(400, '9');
  const std::string text = "set name:A.position.x 1e39\n"
                           "expect name:A.position.x == -1e400\n"
                           "set name:A.position.x " + longNumber + "\n"
                           "touch 1e39 0\n"
                           "set name:A.position.y 3e38\n";
  Script script;
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseScript(text, "s.td", script, errors));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "s.td:1: the number 1e39 is out of range (a float holds up to 3.4e38)",
                        "s.td:2: the number -1e400 is out of range (a float holds up to 3.4e38)",
                        "s.td:3: the number 999999999999999999999... is out of range (a float holds up to 3.4e38)",
                        "s.td:4: expected a point: X Y in world units or @SELECTOR, got \"1e39\"",
                    }));
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_DOUBLE_EQ(script.commands[0].value.number, 3e38);
}

TEST(StateDump, ADeepTreeIsCutOffBelowItsLimitAndBadTextIsShown) {
  Engine engine{EngineConfig{"", 1}};
  Object* root = engine.scene().CreateObject("level0");
  root->SetTag("\xff\xfe");  // a script may write any bytes
  Object* o = root;
  for (int i = 1; i < 100; ++i) o = engine.scene().CreateObject("level" + std::to_string(i), o);
  std::string text = FormatDump(DumpObject(*root));
  EXPECT_NE(text.find("\"level64\""), std::string::npos);
  EXPECT_EQ(text.find("\"level65\""), std::string::npos);
  EXPECT_NE(text.find("\"1 children, more than 64 levels down: not shown\""), std::string::npos);
  EXPECT_NE(text.find("\"tag\": \"\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos);
}

}  // namespace
}  // namespace td
