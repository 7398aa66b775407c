#pragma once
// The headless runner behind td-sim: runs a scene at the fixed 60 Hz step without a window,
// driven by a scenario script, by a bot or for a fixed time.
//
// Exit codes: 0 ran and every expect passed; 1 an expect or until failed (or a command could not
// act, e.g. press on a missing button); 2 bad command line, unknown scene, bad data file or a
// script syntax error.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/bot.h"
#include "backends/headless/query.h"
#include "backends/headless/script.h"
#include "engine/core/engine.h"

namespace td {

struct SimOptions {
  std::string scene;
  std::string dataRoot;  // --data; empty: found as data_root.h says
  std::string scriptFile;
  uint64_t seed = 1;
  bool bot = false;
  std::string policy;  // --policy: the bot's style of play ("" the default)
  double seconds = 10;
  bool secondsGiven = false;
  int speed = 1;
  bool dump = false;
  bool hash = false;  // print the state hash at the end
  bool help = false;
};

const char* SimUsage();
// False with a message on a bad command line (args exclude the program name).
bool ParseSimArgs(const std::vector<std::string>& args, SimOptions& out, std::string& error);
// Runs td-sim with parsed options; returns the exit code.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);
// Reads and parses a scenario file; false after saying why on `err` (`program` starts the line
// of a file that cannot be read).
bool LoadScriptFile(const std::string& file, Script& script, std::ostream& err, const char* program);
int SimMain(int argc, char** argv);

// Screen point (1920 x 1080 reference pixels, origin bottom-left) of a world point, through the
// scene's main camera.
Vec2 WorldToScreen(Scene& scene, const Vec3& world);

// Executes script commands against an engine whose scene is loaded.
class ScriptRunner {
 public:
  enum Result { kOk = 0, kFailed = 1, kBadInput = 2 };

  ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err) : engine_(engine), query_(engine), out_(out), err_(err) {}
  void SetBot(Bot* bot) { bot_ = bot; }

  // Runs commands [from, end); stops early only on bad input (then returns kBadInput).
  Result Run(const Script& script, size_t from = 0);
  int passed() const { return passed_; }
  int failed() const { return failed_; }

  // One frame: the bot acts (until it is done), the engine steps.
  void Frame();
  void Frames(int64_t n);

 private:
  Result Execute(const ScriptCommand& c);
  void Touch(const ScriptCommand& c);
  void Drag(const ScriptCommand& c);
  void Press(const ScriptCommand& c);
  Result Spawn(const ScriptCommand& c);
  void Until(const ScriptCommand& c);
  void Dump(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& what);
  bool Check(const ScriptCommand& c, std::string& got);
  void PointerFrame(bool down, const Vec3& world);
  void BotActs();

  Engine& engine_;
  Query query_;
  std::ostream& out_;
  std::ostream& err_;
  Bot* bot_ = nullptr;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace td
