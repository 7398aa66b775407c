// The headless runner's script: parsing and its messages, selectors and field paths on a scene
// made in code, comparisons, and how commands advance time.
#include <gtest/gtest.h>

#include <sstream>

#include "backends/headless/query.h"
#include "backends/headless/runner.h"
#include "backends/headless/script.h"
#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "game/register.h"

namespace td {
namespace {

// A record held in a list, so that a path such as waves[1].enemy has to pass through a list entry
// before it reaches a field.
struct RunnerWave {
  int count = 0;
  std::string enemy;
  TD_REFLECT_RECORD(RunnerWave)
};
TD_RECORD_OF(RunnerWave)
  TD_FIELD(count) TD_FIELD(enemy)
TD_FIELDS_END

struct RunnerTower : Behaviour {
  // These defaults are also the expected results in the query tests: levels[1] reads 2, offset.y
  // reads 2 and waves[1].enemy reads "bat". Change them together with those tables.
  int damage = 30;
  std::vector<int> levels{1, 2, 3};
  Vec3 offset{1, 2, 0};
  std::vector<RunnerWave> waves{{3, "slime"}, {5, "bat"}};
  Ref<Object> target;
  // Typed as the base class, but the query fixture points it at a RunnerGun, so a path can go on
  // through peer to ammo, a field of the derived class.
  Ref<RunnerTower> peer;
  TD_REFLECT(RunnerTower)
};
TD_FIELDS_OF(RunnerTower, Behaviour)
  TD_FIELD(damage) TD_FIELD(levels) TD_FIELD(offset) TD_FIELD(waves) TD_FIELD(target)
  TD_FIELD(peer)
TD_FIELDS_END

struct RunnerGun : RunnerTower {
  int ammo = 6;
  TD_REFLECT(RunnerGun)
};
// Paths name damage through RunnerGun as well as through RunnerTower, so this table has to offer
// the base fields next to ammo.
TD_FIELDS_OF(RunnerGun, RunnerTower)
  TD_INHERIT TD_FIELD(ammo)
TD_FIELDS_END

// Counts frames, so tests can see how far a command moved time.
struct RunnerTicker : Behaviour {
  int frames = 0;
  void Update() override { ++frames; }
  TD_REFLECT(RunnerTicker)
};
// Listing frames as a field lets scripts name it, as the until and expect lines of the runner
// tests do.
TD_FIELDS_OF(RunnerTicker, Behaviour)
  TD_FIELD(frames)
TD_FIELDS_END

void RegisterRunnerTestClasses() {
  // Must run before any script is parsed, because class names in selectors are checked at parse
  // time: RunnerTowr is refused with a hint taken from the registered names. Several suites call
  // this in one process, so registering the same classes again has to be harmless.
  RegisterGameComponents();
  auto& r = ComponentRegistry::Get();
  r.Register<RunnerTower>("RunnerTower");
  r.Register<RunnerGun>("RunnerGun");
  r.Register<RunnerTicker>("RunnerTicker");
}

// ---- parsing ------------------------------------------------------------------------------

struct ParseCase {
  const char* script;
  const char* message;  // the whole first error line
};

class RunnerParse : public ::testing::TestWithParam<ParseCase> {
 protected:
  static void SetUpTestSuite() { RegisterRunnerTestClasses(); }
};

TEST_P(RunnerParse, ReportsFileLineAndWhatIsWrong) {
  Script s;
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseScript(GetParam().script, "t.td", s, errors));
  ASSERT_FALSE(errors.empty());
  // The whole text is compared, prefix and hint included, so rewording a parser message means
  // editing the table below.
  EXPECT_EQ(errors.front(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RunnerParse,
    ::testing::Values(
        // unknown commands, with a hint when close
        ParseCase{"wiat 1", "t.td:1: unknown command \"wiat\" (did you mean \"wait\"?)"},
        ParseCase{"# intro\n\nfly 3", "t.td:3: unknown command \"fly\""},
        // bad numbers
        ParseCase{"wait abc", "t.td:1: expected a number of seconds (0 or more), got \"abc\""},
        ParseCase{"wait -1", "t.td:1: expected a number of seconds (0 or more), got \"-1\""},
        ParseCase{"frames 2.5", "t.td:1: expected a number of frames (a whole number of 0 or more), got \"2.5\""},
        ParseCase{"drag 0 0 1 1 0", "t.td:1: expected a number of moved frames (1 or more), got \"0\""},
        ParseCase{"touch 1 y", "t.td:1: expected the Y of the point, got \"y\""},
        ParseCase{"until count tag:A == 1 soon", "t.td:1: expected a time limit in seconds (0 or more), got \"soon\""},
        // bad selectors
        ParseCase{"press nme:Goal", "t.td:1: bad selector \"nme:Goal\": unknown kind \"nme:\" (use name:, tag:, type: or a path from a root)"},
        ParseCase{"expect name:Goal.RunnerTowr.damage == 1",
                  "t.td:1: bad selector \"name:Goal.RunnerTowr.damage\": unknown component class \"RunnerTowr\" (did you mean \"RunnerTower\"?)"},
        ParseCase{"dump tag:Enemy[x]", "t.td:1: bad selector \"tag:Enemy[x]\": expected a whole number of 0 or more in [ ], got \"x\""},
        ParseCase{"press Canvas/#a", "t.td:1: bad selector \"Canvas/#a\": expected a child number after /#, got \"a\""},
        ParseCase{"touch @type:Nothing", "t.td:1: bad selector \"type:Nothing\": unknown component class \"Nothing\""},
        ParseCase{"press name:", "t.td:1: bad selector \"name:\": expected a name at position 6"},
        // values, comparisons and arguments
        ParseCase{"expect name:A.name < \"b\"", "t.td:1: \"<\" compares numbers only; use == or != for \"b\""},
        ParseCase{"expect name:A.active = true", "t.td:1: expected a comparison (== != < <= > >=), got \"=\""},
        ParseCase{"set name:A.name Bob", "t.td:1: expected a number, true, false, null or a \"string\", got Bob"},
        ParseCase{"set count tag:A 3", "t.td:1: a count cannot be set"},
        ParseCase{"expect name:A.name == \"open", "t.td:1: a string is not closed: \"open"},
        ParseCase{"touch", "t.td:1: touch needs a point: X Y in world units or @SELECTOR"},
        ParseCase{"wait 1 2", "t.td:1: unexpected \"2\" after the wait command"}));

TEST(RunnerParseScript, EveryBadLineIsReportedAndCommentsAreNotSelectors) {
  RegisterRunnerTestClasses();
  Script s;
  std::vector<std::string> errors;
  const char* text =
      "# a scenario\n"
      "expect name:\"Main Camera\"/#0.name == \"a # b\"  # trailing comment\n"
      "wiat 1\n"
      "frames x\n"
      "drag 0 0 @tag:Slot[1]\n";
  EXPECT_FALSE(ParseScript(text, "s.td", s, errors));
  // Parsing goes on after a bad line, so one run reports both errors, and the good lines around
  // them still become commands.
  ASSERT_EQ(errors.size(), 2u);
  // rfind with position 0 can match at the very start alone, which makes this a prefix test. The
  // rest of the message is covered by the error table.
  EXPECT_EQ(errors[0].rfind("s.td:3: ", 0), 0u);
  EXPECT_EQ(errors[1].rfind("s.td:4: ", 0), 0u);
  ASSERT_EQ(s.commands.size(), 2u);
  const ScriptCommand& e = s.commands[0];
  EXPECT_EQ(e.line, 2);
  // The stored text ends before the trailing comment and the spaces in front of it. Failure
  // reports print this text, so it has to stay as it was written in the script.
  EXPECT_EQ(e.text, "expect name:\"Main Camera\"/#0.name == \"a # b\"");
  EXPECT_EQ(e.field.path.start, ScriptPath::Start::Name);
  EXPECT_EQ(e.field.path.text, "Main Camera");
  // The child number and the property are both plain steps of one path. The parser doesn't split
  // off the final .name as something separate.
  ASSERT_EQ(e.field.path.steps.size(), 2u);
  EXPECT_EQ(e.field.path.steps[0].kind, PathStep::Kind::ChildIndex);
  EXPECT_EQ(e.field.path.steps[1].name, "name");
  EXPECT_EQ(e.value.text, "a # b");
  const ScriptCommand& d = s.commands[1];
  EXPECT_EQ(d.frames, 10);  // the default number of moved frames
  EXPECT_TRUE(d.to.selected);
  // The [1] after the tag picks among the matching objects, so it is stored on the path itself and
  // not as a step.
  EXPECT_EQ(d.to.path.index, 1);
}

// ---- selectors and fields -----------------------------------------------------------------

class RunnerQuery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterRunnerTestClasses(); }
  void SetUp() override {
    Scene& s = engine.scene();
    Object* board = s.CreateObject("Board");
    for (int i = 0; i < 3; ++i) {
      Object* c = s.CreateObject("Cell" + std::to_string(i), board);
      c->SetTag("Slot");
      // The x position equals the cell's number, so reading position.x through a reference shows
      // which cell was reached.
      c->localPosition = {static_cast<float>(i), 0, 0};
    }
    // With Cell2 hidden, tag queries see two slots, while names and paths still reach all three
    // cells.
    board->GetChild(2)->SetActive(false);
    tower = s.CreateObject("Tower");
    tower->localPosition = {3, 4, 0};
    auto* t = tower->AddComponent<RunnerTower>();
    // The tower's target is Cell1. The gun's own target stays null, which the missing-parts test
    // relies on.
    t->target = board->GetChild(1);
    gun = s.CreateObject("Gun");
    auto* g = gun->AddComponent<RunnerGun>();
    // Unlike the default of 30, this value shows that a read of damage came from the gun and not
    // from the tower.
    g->damage = 12;
    t->peer = g;
  }
  ScriptPath P(const std::string& text) {
    ScriptPath p;
    std::string error;
    // A parse error fails the test but doesn't stop it, so the error text is streamed here, before
    // the incomplete path causes further failures.
    EXPECT_TRUE(ParsePath(text, p, error)) << error;
    return p;
  }
  std::string Read(const std::string& text) {
    std::string why;
    // The first member of FieldExpr chooses between a value (false) and a number of matches
    // (true). Count below passes true.
    ScriptValue v = query.Read(FieldExpr{false, P(text)}, why);
    // A missing value becomes "nothing (reason)", so the tests for found and for missing fields
    // can share one form of table with plain string results.
    return v.kind == ScriptValue::Kind::None ? "nothing (" + why + ")" : Describe(v);
  }
  double Count(const std::string& text) {
    std::string why;
    return query.Read(FieldExpr{true, P(text)}, why).number;
  }

  Engine engine;
  // Members are built in the order of their declaration, so engine has to stay above query, which
  // is constructed from it.
  Query query{engine};
  Object* tower = nullptr;
  Object* gun = nullptr;
};

TEST_F(RunnerQuery, FieldPathsReachEveryKindOfField) {
  // Indexes count from 0, so type:RunnerTower[1] is the gun, created after the tower. Longer paths
  // are followed part by part: the tower, its RunnerTower, the target reference to Cell1, then
  // that cell's position, whose x is 1.
  const std::pair<const char*, const char*> cases[] = {
      {"name:Tower.RunnerTower.damage", "30"},
      {"name:Tower.RunnerTower.levels[1]", "2"},
      {"name:Tower.RunnerTower.waves[1].enemy", "\"bat\""},
      {"name:Tower.RunnerTower.waves[0].count", "3"},
      {"name:Tower.RunnerTower.offset.y", "2"},
      {"name:Tower.RunnerTower.target", "object \"Board/Cell1\""},
      {"name:Tower.RunnerTower.target.position.x", "1"},   // through an object reference
      {"name:Tower.RunnerTower.peer.RunnerGun.ammo", "6"},  // through a behaviour reference
      {"name:Tower.RunnerTower.enabled", "true"},
      {"name:Tower.position.y", "4"},
      {"name:Tower.tag", "\"Untagged\""},
      {"Board/#1.name", "\"Cell1\""},
      {"Board/Cell2.active", "false"},  // paths reach hidden objects
      {"name:Cell2.active", "false"},   // and so do names
      {"tag:Slot[1].name", "\"Cell1\""},
      {"type:RunnerTower[1].name", "\"Gun\""},       // a derived class counts as its base
      {"name:Gun.RunnerTower.damage", "12"},         // found by its base class name
      {"name:Gun.RunnerGun.damage", "12"},           // base fields through the derived class
      {"GameData.PlayerHealth", "5"},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(Read(path), want) << path;
}

TEST_F(RunnerQuery, MissingPartsSayWhereThePathStopped) {
  // Each path stops at its first part that can't be followed, and the reason names that part with
  // what was there: tag:Slot[2] finds 2 because Cell2 is hidden. Lists, vectors and components
  // also count as nothing, since they hold several values and the path must choose one.
  const std::pair<const char*, const char*> cases[] = {
      {"name:Nobody.active", "nothing (no object named \"Nobody\")"},
      {"tag:Enemy.name", "nothing (no active object tagged \"Enemy\")"},
      {"tag:Slot[2].name", "nothing (no active object tagged \"Slot\" at [2] (2 found))"},
      {"Board/#7.name", "nothing (no child #7 under \"Board\" (it has 3))"},
      {"name:Tower.RunnerGun.ammo", "nothing (no RunnerGun on \"Tower\")"},
      {"name:Tower.RunnerTower.dmage", "nothing (no field \"dmage\" on RunnerTower (did you mean \"damage\"?))"},
      {"name:Tower.RunnerTower.levels[5]", "nothing (\"name:Tower.RunnerTower.levels\" has no entry [5] (it has 3))"},
      {"name:Gun.RunnerTower.target.name", "nothing (\"name:Gun.RunnerTower.target\" is null)"},
      {"name:Tower.RunnerTower.levels", "nothing (a list of 3 entries; pick one with [i])"},
      {"name:Tower.position", "nothing (a vector (3, 4, 0); add .x, .y or .z)"},
      {"name:Tower.RunnerTower", "nothing (\"name:Tower.RunnerTower\" is a component; name one of its fields)"},
      {"GameData.Monye", "nothing (no field \"Monye\" on GameData (did you mean \"Money\"?))"},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(Read(path), want) << path;
}

TEST_F(RunnerQuery, CountsEveryMatchAndIgnoresHiddenObjectsForTagsAndTypes) {
  // Three cells carry the tag, but the hidden one isn't counted. A path that leads nowhere, such
  // as Board/Nope below, counts 0 and is not an error.
  EXPECT_EQ(Count("tag:Slot"), 2);
  EXPECT_EQ(Count("type:RunnerTower"), 2);
  EXPECT_EQ(Count("type:RunnerGun"), 1);
  EXPECT_EQ(Count("name:Cell2"), 1);
  EXPECT_EQ(Count("Board/Nope"), 0);
  // A path that goes through a reference counts the single object it leads to.
  EXPECT_EQ(Count("name:Tower.RunnerTower.target"), 1);
  gun->SetActive(false);
  EXPECT_EQ(Count("type:RunnerTower"), 1);
}

TEST_F(RunnerQuery, WritesReachFieldsAndObjectProperties) {
  std::string why;
  EXPECT_TRUE(query.Write(P("name:Tower.RunnerTower.waves[0].count"), ScriptValue::Num(9), why)) << why;
  EXPECT_TRUE(query.Write(P("name:Tower.RunnerTower.offset.x"), ScriptValue::Num(-1), why)) << why;
  EXPECT_TRUE(query.Write(P("Board/#0.position.x"), ScriptValue::Num(5), why)) << why;
  EXPECT_TRUE(query.Write(P("name:Cell2.active"), ScriptValue::Bool(true), why)) << why;
  EXPECT_TRUE(query.Write(P("name:Tower.RunnerTower.enabled"), ScriptValue::Bool(false), why)) << why;
  // A null is a value of kind Ref that points at nothing. It differs from kind None, which means
  // that no value was found.
  ScriptValue null;
  null.kind = ScriptValue::Kind::Ref;
  EXPECT_TRUE(query.Write(P("name:Tower.RunnerTower.target"), null, why)) << why;
  auto* t = tower->GetComponent<RunnerTower>();
  EXPECT_EQ(t->waves[0].count, 9);
  EXPECT_FLOAT_EQ(t->offset.x, -1);
  EXPECT_FLOAT_EQ(engine.scene().Find("Board/Cell0")->position().x, 5);
  EXPECT_TRUE(engine.scene().Find("Board/Cell2")->activeSelf());
  EXPECT_FALSE(t->enabled());
  EXPECT_FALSE(t->target);

  EXPECT_FALSE(query.Write(P("name:Tower.RunnerTower.damage"), ScriptValue::Str("x"), why));
  EXPECT_EQ(why, "\"name:Tower.RunnerTower.damage\" takes a whole number, not \"x\"");
  EXPECT_FALSE(query.Write(P("name:Tower.RunnerTower.damage"), ScriptValue::Num(2.5), why));
  // 1e20 is a whole number but far outside the range of int, so it must be refused before any
  // conversion, whose result would be undefined.
  EXPECT_FALSE(query.Write(P("name:Tower.RunnerTower.damage"), ScriptValue::Num(1e20), why));
  EXPECT_FALSE(query.Write(P("name:Tower.position"), ScriptValue::Num(1), why));
  EXPECT_EQ(why, "\"name:Tower.position\" is a vector; set .x, .y or .z");
  // The three refused writes to damage, a string, a fraction and a number out of range, must have
  // left it untouched.
  EXPECT_EQ(t->damage, 30);
}

// ---- comparisons --------------------------------------------------------------------------

TEST(RunnerCompare, NumbersUseTheToleranceOthersOnlyEquality) {
  ScriptValue none, null;
  null.kind = ScriptValue::Kind::Ref;
  auto N = ScriptValue::Num;
  struct Case {
    ScriptValue got;
    CompareOp op;
    ScriptValue want;
    bool holds;
  };
  // The tolerance lies between 0.00005 and 0.0002: 1.00005 counts as equal to 1 and 1.0002
  // doesn't. The ordered comparisons use it too, so 0.99995 is not less than 1, and of <, == and >
  // just one holds for a pair of numbers.
  const Case cases[] = {
      {N(1.00005), CompareOp::Eq, N(1), true},   {N(1.0002), CompareOp::Eq, N(1), false},
      {N(1.00005), CompareOp::Ne, N(1), false},  {N(1.0002), CompareOp::Ne, N(1), true},
      {N(0.99995), CompareOp::Lt, N(1), false},  {N(0.9998), CompareOp::Lt, N(1), true},
      {N(1.00005), CompareOp::Le, N(1), true},   {N(1.0002), CompareOp::Le, N(1), false},
      {N(1.00005), CompareOp::Gt, N(1), false},  {N(1.0002), CompareOp::Gt, N(1), true},
      {N(0.99995), CompareOp::Ge, N(1), true},   {N(0.9998), CompareOp::Ge, N(1), false},
      {ScriptValue::Str("a"), CompareOp::Eq, ScriptValue::Str("a"), true},
      {ScriptValue::Str("a"), CompareOp::Ne, ScriptValue::Str("b"), true},
      {ScriptValue::Bool(true), CompareOp::Eq, ScriptValue::Bool(true), true},
      {ScriptValue::Bool(true), CompareOp::Ne, ScriptValue::Bool(true), false},
      {ScriptValue::Bool(true), CompareOp::Eq, N(1), false},  // kinds never mix
      {N(0), CompareOp::Eq, ScriptValue::Bool(false), false},
      {null, CompareOp::Eq, null, true},
      {none, CompareOp::Eq, N(0), false},  // a missing field fails every comparison
      {none, CompareOp::Ne, N(0), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Compare(c.got, c.op, c.want), c.holds) << c.got.ToString() << " " << ToString(c.op) << " " << c.want.ToString();
}

// ---- running commands ---------------------------------------------------------------------

class RunnerScript : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterRunnerTestClasses(); }
  void SetUp() override {
    clock = engine.scene().CreateObject("Clock");
    ticker = clock->AddComponent<RunnerTicker>();
  }
  ScriptRunner::Result Run(const std::string& text) {
    Script s;
    // One runner serves the whole test, so its printed output and its passed and failed counts add
    // up over several Run calls.
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseScript(text, "t.td", s, errors)) << (errors.empty() ? "" : errors.front());
    return runner.Run(s);
  }

  Engine engine;
  // The streams are declared before the runner because the runner is constructed from them.
  std::ostringstream out, err;
  ScriptRunner runner{engine, out, err};
  Object* clock = nullptr;
  RunnerTicker* ticker = nullptr;
};

TEST_F(RunnerScript, TimeAdvancesOnlyThroughFrameCommands) {
  struct Case {
    const char* line;
    int frames;
  };
  // A touch takes 2 frames. A drag takes its moved frames plus 2: the default 10 give 12, and 3
  // give 5. Reading, dumping and setting cost no time, so a script can check several things within
  // one frame.
  const Case cases[] = {
      {"frames 7", 7},       {"wait 0.5", 30},
      {"touch 0 0", 2},      {"drag 0 0 1 1", 12},
      {"drag 0 0 1 1 3", 5}, {"expect name:Clock.active == true", 0},
      {"dump name:Clock", 0}, {"set name:Clock.RunnerTicker.enabled true", 0},
  };
  for (const Case& c : cases) {
    // All rows run on one engine whose ticker is not reset, so each row is measured as a
    // difference.
    int before = ticker->frames;
    Run(c.line);
    EXPECT_EQ(ticker->frames - before, c.frames) << c.line;
  }
}

TEST_F(RunnerScript, UntilStopsWhenTheConditionHoldsOrAtItsLimit) {
  EXPECT_EQ(Run("until name:Clock.RunnerTicker.frames >= 10"), ScriptRunner::kOk);
  EXPECT_EQ(ticker->frames, 10);
  EXPECT_EQ(Run("until name:Clock.RunnerTicker.frames >= 10"), ScriptRunner::kOk);  // already holds: no frame
  EXPECT_EQ(ticker->frames, 10);
  // This condition can't become true, so until runs to its limit: 0.5 s is 30 frames, which takes
  // the ticker from 10 to 40.
  EXPECT_EQ(Run("until name:Clock.RunnerTicker.frames < 0 0.5"), ScriptRunner::kFailed);
  EXPECT_EQ(ticker->frames, 40);
  // Conditions that held print nothing. The failed one prints its line and the value found when
  // time ran out.
  EXPECT_EQ(out.str(), "line 1: until name:Clock.RunnerTicker.frames < 0 0.5: got 40\n");
  EXPECT_EQ(runner.passed(), 2);
  EXPECT_EQ(runner.failed(), 1);
}

TEST_F(RunnerScript, FailuresPrintTheLineAndWhatWasFound) {
  EXPECT_EQ(Run("# header\n"
                "frames 3\n"
                "expect name:Clock.RunnerTicker.frames == 3\n"
                "expect name:Clock.RunnerTicker.frames > 3   # too soon\n"
                "expect name:Clok.RunnerTicker.frames == 3\n"
                "press name:Clock\n"
                "set name:Clock.RunnerTicker.frames \"many\"\n"),
            ScriptRunner::kFailed);
  EXPECT_EQ(out.str(),
            "line 4: expect name:Clock.RunnerTicker.frames > 3: got 3\n"
            "line 5: expect name:Clok.RunnerTicker.frames == 3: got nothing (no object named \"Clok\")\n"
            "line 6: press name:Clock: no Button on \"Clock\"\n"
            "line 7: set name:Clock.RunnerTicker.frames \"many\": \"name:Clock.RunnerTicker.frames\" takes a whole "
            "number, not \"many\"\n");
  EXPECT_EQ(runner.passed(), 1);
  EXPECT_EQ(runner.failed(), 4);
}

TEST(RunnerArgs, BadCommandLinesAreRefused) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--scene", "demo", "--speed", "3"}, "--speed is 1 or 2, got \"3\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--seed", "-4"}, "--seed needs a whole number of 0 or more, got \"-4\""},
      {{"--seconds", "ten"}, "--seconds needs a number of 0 or more, got \"ten\""},
      {{"--scne", "demo"}, "unknown option \"--scne\" (did you mean --scene?)"},
  };
  for (const auto& [args, message] : cases) {
    SimOptions o;
    std::string error;
    EXPECT_FALSE(ParseSimArgs(args, o, error));
    EXPECT_EQ(error, message);
  }
  SimOptions o;
  std::string error;
  // The seed is the largest 64-bit unsigned value. Reading it through a signed integer or a double
  // would lose it. --dump takes no value, so it can stand last.
  ASSERT_TRUE(ParseSimArgs({"--scene", "demo", "--seed", "18446744073709551615", "--speed", "2", "--dump"}, o, error));
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.speed, 2);
  EXPECT_TRUE(o.dump);
}

}  // namespace
}  // namespace td
