/*
 * Drives the engine without a window, from a script, a bot or a plain frame count. RunSim prepares
 * the script, data folder, engine, scene and optional bot in that order, and Play then runs them
 * through a ScriptRunner, which executes commands one by one and counts passed and failed checks.
 * Time moves forward just where the runner steps the engine, and the bot gets its turn before each
 * of those steps. A failed check lets the run go on, while bad input stops it and gives exit code
 * 2.
 */
#include "backends/headless/runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "backends/headless/data_root.h"
#include "backends/headless/dump.h"
#include "backends/headless/state_hash.h"
#include "engine/core/engine_components.h"
#include "engine/data/templates.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace td {

namespace {

// Rounds to the nearest frame instead of cutting: at a rate of 60, 0.51 s is 30.6 frames and
// becomes 31.
int64_t SecondsToFrames(double s) { return static_cast<int64_t>(std::llround(s * Clock::kFramesPerSecond)); }

// Adds a line break when the text lacks one, so that messages from different sources do not run
// together.
void PrintLines(std::ostream& err, const std::string& text) {
  if (text.empty()) return;
  err << text;
  if (text.back() != '\n') err << '\n';
}

}  // namespace

// Drops the z of the projected point, as the pointer is two-dimensional.
Vec2 WorldToScreen(Scene& scene, const Vec3& world) {
  Vec3 p = Camera::MainOf(scene)->WorldToScreenPoint(world);
  return Vec2{p.x, p.y};
}

// ---- script execution ---------------------------------------------------------------------

// A bot acts until it is done, as in the window.
void ScriptRunner::BotActs() {
  if (bot_ && !bot_->Done(engine_)) bot_->BeforeFrame(engine_);
}

void ScriptRunner::Frame() {
  BotActs();
  engine_.Step();
}

void ScriptRunner::Frames(int64_t n) {
  for (int64_t i = 0; i < n; ++i) Frame();
}

// One frame with the pointer held or released. The pointer is set after the bot's turn and before
// the step, so the step sees it. The world point is projected again on each call and thus follows
// a camera that moves during a drag.
void ScriptRunner::PointerFrame(bool down, const Vec3& world) {
  BotActs();
  engine_.input().SetPointer(down, WorldToScreen(engine_.scene(), world));
  engine_.Step();
}

// Failures go to the normal output, along with the results; the error stream is for bad input.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
  ++failed_;
  out_ << "line " << c.line << ": " << c.text << ": " << what << "\n";
}

// Reads and compares once, without advancing time. `got` is filled on failure alone, and for an
// unreadable field it carries the reason in place of a value.
bool ScriptRunner::Check(const ScriptCommand& c, std::string& got) {
  std::string why;
  ScriptValue v = query_.Read(c.field, why);
  if (Compare(v, c.compare, c.value)) return true;
  got = v.kind == ScriptValue::Kind::None ? "nothing (" + why + ")" : Describe(v);
  return false;
}

// `from` lets the caller skip leading commands it has already applied. Failed checks do not end
// the loop, so one run reports them all.
ScriptRunner::Result ScriptRunner::Run(const Script& script, size_t from) {
  for (size_t i = from; i < script.commands.size(); ++i)
    if (Execute(script.commands[i]) == kBadInput) return kBadInput;
  return failed_ > 0 ? kFailed : kOk;
}

ScriptRunner::Result ScriptRunner::Execute(const ScriptCommand& c) {
  using Op = ScriptCommand::Op;
  std::string why;
  switch (c.op) {
    case Op::Seed: engine_.random().Seed(c.seed); break;
    case Op::Scene:
      if (!engine_.LoadSceneNow(c.name)) {
        // A bad file was already reported by the engine as it failed; an unknown name was not.
        if (!engine_.sceneLoadFailed()) PrintLines(err_, engine_.lastError());
        return kBadInput;
      }
      break;
    case Op::Frames: Frames(c.frames); break;
    case Op::Wait: Frames(SecondsToFrames(c.seconds)); break;
    case Op::Touch: Touch(c); break;
    case Op::Drag: Drag(c); break;
    case Op::Press: Press(c); break;
    case Op::Set:
      // A write that does not take counts as a failed check, while a successful one is not counted
      // as passed.
      if (!query_.Write(c.field.path, c.value, why)) Fail(c, why);
      break;
    case Op::Spawn: return Spawn(c);
    case Op::Expect: {
      std::string got;
      if (Check(c, got)) ++passed_;
      else Fail(c, "got " + got);
      break;
    }
    case Op::Until: Until(c); break;
    case Op::Dump: Dump(c); break;
  }
  return kOk;
}

void ScriptRunner::Touch(const ScriptCommand& c) {
  Vec3 p;
  std::string why;
  if (!PointOf(query_, c.at, p, why)) {
    Fail(c, why);
    return;
  }
  // Press and release need a frame each: input is read per step, so setting both before a single
  // step would hide the press.
  PointerFrame(true, p);
  PointerFrame(false, p);
}

// Both ends are resolved before the first frame, so an object that moves during the drag is not
// followed.
void ScriptRunner::Drag(const ScriptCommand& c) {
  Vec3 a, b;
  std::string why;
  if (!PointOf(query_, c.at, a, why) || !PointOf(query_, c.to, b, why)) {
    Fail(c, why);
    return;
  }
  PointerFrame(true, a);
  // With c.frames = 4 the pointer passes 0.25, 0.5, 0.75 and 1 of the way, which with the press
  // and the release makes 6 frames. With 0 the loop is skipped, so nothing is divided by zero, and
  // the release happens at `b`.
  for (int64_t k = 1; k <= c.frames; ++k) PointerFrame(true, a + (b - a) * (static_cast<float>(k) / c.frames));
  PointerFrame(false, b);
}

// Clicks the button directly, without the pointer and without stepping a frame. The first match
// must carry the Button itself; its children are not searched.
void ScriptRunner::Press(const ScriptCommand& c) {
  Selection s = query_.Select(c.selector, false);
  if (s.objects.empty()) {
    Fail(c, s.missing);
    return;
  }
  Button* button = s.objects.front()->GetComponent<Button>();
  if (!button) {
    Fail(c, "no Button on \"" + s.objects.front()->name + "\"");
    return;
  }
  button->Click();
}

// An unknown template is bad input, like a syntax error: the run stops.
ScriptRunner::Result ScriptRunner::Spawn(const ScriptCommand& c) {
  Vec3 p;
  std::string why;
  // A point that cannot be found depends on the state of the game, so it is a failed check and the
  // script continues, unlike the unknown template below.
  if (!PointOf(query_, c.at, p, why)) {
    Fail(c, why);
    return kOk;
  }
  std::string error;
  const Object* tmpl = engine_.templates().Get(c.name, &error);
  if (!tmpl) {
    err_ << "line " << c.line << ": " << c.text << ":\n";
    PrintLines(err_, error.empty() ? "no template \"" + c.name + "\"" : error);
    return kBadInput;
  }
  engine_.scene().Instantiate(*tmpl, p, 0);
  return kOk;
}

void ScriptRunner::Until(const ScriptCommand& c) {
  // The condition is tested before the first frame and again after each one. If it already holds,
  // no time passes; with a limit of 30 frames it is tested up to 31 times. The whole wait counts
  // as one pass or one failure, and `got` describes the last test.
  int64_t limit = SecondsToFrames(c.seconds);
  std::string got;
  bool held = Check(c, got);
  for (int64_t n = 0; !held && n < limit; ++n) {
    Frame();
    held = Check(c, got);
  }
  if (held) ++passed_;
  else Fail(c, "got " + got);
}

void ScriptRunner::Dump(const ScriptCommand& c) {
  DumpJson j;
  if (!c.hasSelector) {
    j = DumpState(engine_);
  } else {
    // A dump only shows: selecting nothing prints an empty list and fails nothing.
    j = DumpObjects(query_.Select(c.selector, true).objects);
  }
  out_ << FormatDump(j) << "\n";
}

// ---- command line -------------------------------------------------------------------------

const char* SimUsage() {
  return "usage: td-sim --scene NAME [--seed N] [--script FILE] [--bot] [--policy NAME] [--seconds S]\n"
         "              [--speed 1|2] [--dump] [--hash] [--data DIR]\n"
         "  --policy    the bot's style of play: \"bonds\" builds toward a bond it picks by the seed\n"
         "              (default: the beginner)\n"
         "  --hash      print a hash of the whole game state at the end\n"
         "  --data DIR  the game's data folder (default: the installed one beside the program, else the\n"
         "              source tree's, else ./data)\n";
}

// Fills `o` as it goes, so it may be partly changed when false is returned. A repeated option
// overwrites the earlier one.
bool ParseSimArgs(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
  // Used for the "did you mean" hint alone; a new option needs its own branch below as well as an
  // entry here.
  static const std::vector<std::string> kFlags = {"--scene", "--seed",  "--script", "--bot", "--seconds",
                                                  "--speed", "--dump", "--hash", "--data",   "--help", "--policy"};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it is and moves `i` past it, so the loop does not read it as an
    // option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return false;
    } else if (a == "--data") {
      if (!value(o.dataRoot)) return false;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--policy") {
      if (!value(o.policy)) return false;
      // Naming a policy implies --bot.
      o.bot = true;
    } else if (a == "--dump") {
      o.dump = true;
    } else if (a == "--hash") {
      o.hash = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      // from_chars stops at the first character that does not fit, so the end pointer is checked
      // to refuse "12x". The seed is unsigned, which makes "-5" fail as well, and a number too
      // large for it sets an error code.
      if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        error = "--seed needs a whole number of 0 or more, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      ScriptValue n;
      std::string e;
      if (!ParseValue(v, n, e) || n.kind != ScriptValue::Kind::Number || n.number < 0) {
        error = "--seconds needs a number of 0 or more, got \"" + v + "\"";
        return false;
      }
      o.seconds = n.number;
      // Remembers that the time was given, since a bot run without it gets a much longer limit
      // than the default.
      o.secondsGiven = true;
    } else if (a == "--speed") {
      if (!value(v)) return false;
      if (v != "1" && v != "2") {
        error = "--speed is 1 or 2, got \"" + v + "\"";
        return false;
      }
      o.speed = v == "1" ? 1 : 2;
    } else {
      std::string hint = ClosestName(a, kFlags);
      error = "unknown option \"" + a + "\"" + (hint.empty() ? "" : " (did you mean " + hint + "?)");
      return false;
    }
  }
  return true;
}

// Parse errors are all printed, not just the first, so a script can be corrected in one go.
bool LoadScriptFile(const std::string& file, Script& script, std::ostream& err, const char* program) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << program << ": cannot read script \"" << file << "\"\n";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  if (ParseScript(text.str(), file, script, errors)) return true;
  for (const auto& e : errors) err << e << "\n";
  return false;
}

namespace {

// The scene and seed a run starts with: the flags, unless the script begins with seed and scene
// lines, which act like the flags and apply before the first frame. `first` is the script's first
// other command.
struct RunStart {
  std::string scene;
  uint64_t seed = 1;
  size_t first = 0;
};

RunStart StartOf(const SimOptions& o, const Script& script) {
  RunStart r{o.scene, o.seed, 0};
  // A script of "seed 7", "scene A", "frames 10" gives seed 7, scene A and first = 2. Among
  // several leading seed or scene lines the last one counts. The loop stops at the first other
  // command, and seed or scene lines after it are executed in their turn.
  for (; r.first < script.commands.size(); ++r.first) {
    const ScriptCommand& c = script.commands[r.first];
    if (c.op == ScriptCommand::Op::Seed) r.seed = c.seed;
    else if (c.op == ScriptCommand::Op::Scene) r.scene = c.name;
    else break;
  }
  return r;
}

// The run itself: the script (then the bot's summary), the bot until it is done, or plain frames.
// The exit code, or -1 for a script that stopped on bad input.
int Play(const SimOptions& o, const Script& script, const RunStart& start, Engine& engine, ScriptRunner& runner,
         Bot* bot, std::ostream& out) {
  // A script takes precedence: a bot given with it acts during the script's frames and does not
  // extend the run.
  if (!o.scriptFile.empty()) {
    ScriptRunner::Result r = runner.Run(script, start.first);
    if (r == ScriptRunner::kBadInput) return -1;
    out << runner.passed() << " passed, " << runner.failed() << " failed\n";
    int botCode = bot ? bot->Report(engine) : 0;
    // Failed checks decide the exit code over the bot's own verdict, which counts when the script
    // passed.
    return r != ScriptRunner::kOk ? static_cast<int>(r) : botCode;
  }
  if (bot) {
    // A bot plays until it is done; --seconds caps a run that would never end.
    int64_t limit = SecondsToFrames(o.secondsGiven ? o.seconds : 3600);
    // Done is asked before each frame, so a bot with nothing to do plays none. The fallback limit
    // is one hour's worth of frames.
    for (int64_t n = 0; n < limit && !bot->Done(engine); ++n) runner.Frame();
    return bot->Report(engine);
  }
  runner.Frames(SecondsToFrames(o.seconds));
  out << "scene " << start.scene << ": " << engine.frame() << " frames, " << engine.clock().timeExact()
      << " s of game time, " << engine.scene().objects().size() << " objects\n";
  return 0;
}

}  // namespace

int RunSim(const SimOptions& o, std::ostream& out, std::ostream& err) {
  RegisterEngineComponents();  // the script names platform classes too (Body, Button...)
  Script script;
  bool haveScript = !o.scriptFile.empty();
  if (haveScript && !LoadScriptFile(o.scriptFile, script, err, "td-sim")) return 2;
  RunStart start = StartOf(o, script);
  if (start.scene.empty()) {
    err << "td-sim: no scene: give --scene NAME" << (haveScript ? " or a scene line in the script" : "") << "\n"
        << SimUsage();
    return 2;
  }
  DataRoot data = FindDataRoot(o.dataRoot);
  if (!data) {
    err << "td-sim: " << data.Problem() << "\n";
    return 2;
  }

  // The seed goes in when the engine is built, so it is in force before the scene loads and any
  // random choice made then can be repeated.
  Engine engine(EngineConfig{data.path, start.seed});
  if (!engine.LoadSceneNow(start.scene)) {
    if (!engine.sceneLoadFailed()) PrintLines(err, engine.lastError());
    return 2;
  }
  engine.clock().SetTimeScale(static_cast<float>(o.speed));
  // Declared after the engine and before the runner, so it is destroyed before the engine it plays
  // on and outlives the runner, which holds a plain pointer to it.
  std::unique_ptr<Bot> bot = o.bot ? MakeBot(start.scene, o.policy) : nullptr;
  if (o.bot && !bot) {
    // With a policy named and other policies known for this scene, the policy is what is wrong;
    // otherwise the scene has no bot to offer.
    if (!o.policy.empty() && !BotPolicies(start.scene).empty())
      err << "td-sim: no bot policy \"" << o.policy << "\" for scene \"" << start.scene << "\"\n";
    else
      err << "td-sim: no bot plays scene \"" << start.scene << "\"\n";
    return 2;
  }

  ScriptRunner runner(engine, out, err);
  runner.SetBot(bot.get());
  int code = Play(o, script, start, engine, runner, bot.get(), out);
  // Bad input ends here, without hash or dump. Failed checks do not, so the final state can still
  // be looked at.
  if (code < 0) return 2;
  if (o.hash) out << "state hash: " << FormatStateHash(StateHash(engine)) << "\n";
  if (o.dump) out << FormatDump(DumpState(engine)) << "\n";
  return code;
}

int SimMain(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  SimOptions o;
  std::string error;
  // Arguments are parsed in full before --help is honoured, so a wrong option next to --help still
  // ends in an error with code 2.
  if (!ParseSimArgs(args, o, error)) {
    std::cerr << "td-sim: " << error << "\n" << SimUsage();
    return 2;
  }
  if (o.help) {
    std::cout << SimUsage();
    return 0;
  }
  return RunSim(o, std::cout, std::cerr);
}

}  // namespace td
