// td: the game in a window, with our own art and sound. Without a display it says so and plays
// the stage 1 bot demo headless; --screenshot renders off-screen into a PNG.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/app.h"
#include "game/bot/StageBot.h"
#include "game/register.h"

namespace {

// Turns the command line into one AppOptions, then starts the game in a window or off-screen. main
// walks the arguments once: FlagOf finds the options that stand alone, TakesValue tells which need
// the next argument, and ApplyOption checks and stores that value. A problem comes back as text,
// with empty text for success, and main prints it with the usage and returns 2. Registration waits
// until the arguments have parsed, so --help and wrong options end before it.
const char* kUsage =
    "usage: td [--scene NAME] [--seed N] [--bot]\n"
    "       td --screenshot FILE --scene NAME --seconds S [--bot] [--seed N] [--script FILE] [--hash]\n"
    "  --hash         with --screenshot: print the hash of the whole game state at the end\n"
    "  --size WxH     first window size in points (with --screenshot: the picture's size)\n"
    "  --software     use the software renderer\n"
    "  --frames N     stop after N displayed frames and print timings\n"
    "  --stats        print start-up and frame times\n"
    "  --click X,Y / --tap X,Y / --touch-mouse X,Y / --escape\n"
    "                 with --frames: a mouse click, a finger tap or only the mouse copy SDL makes of\n"
    "                 a tap, at window points, at frames 10 and 20; Escape at frame 40\n"
    "  --data DIR     the game's data folder (default: the installed one beside the program, else\n"
    "                 the source tree's, else ./data)\n";

// The whole text must be a number: for "12x" strtod stops at the x, so *end is not the terminator.
// Empty text needs its own test, as there end already points at the terminator.
bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

// Options without a value.
bool* FlagOf(const std::string& a, td::sdl::AppOptions& o) {
  if (a == "--bot") return &o.bot;
  if (a == "--software") return &o.software;
  if (a == "--stats") return &o.stats;
  if (a == "--hash") return &o.hash;
  if (a == "--escape") return &o.escape;
  return nullptr;
}

// An option with the value `v`; the problem when the value is wrong or the option unknown.
std::string ApplyOption(const std::string& a, const std::string& v, td::sdl::AppOptions& o) {
  double num = 0;
  if (a == "--scene") o.scene = v;
  else if (a == "--screenshot") o.screenshot = v;
  else if (a == "--script") o.script = v;
  else if (a == "--data") o.dataRoot = v;
  else if (a == "--seconds") {
    if (!ParseNumber(v, num) || num < 0) return "--seconds needs a number of seconds";
    o.seconds = num;
  } else if (a == "--seed") {
    if (!ParseNumber(v, num) || num < 0) return "--seed needs a whole number";
    o.seed = static_cast<uint64_t>(num);
  } else if (a == "--frames") {
    // Values below 1 are refused before the cast cuts the fraction, so 0.5 is an error while 2.9
    // runs 2 frames.
    if (!ParseNumber(v, num) || num < 1) return "--frames needs a count";
    o.frames = static_cast<int>(num);
  } else if (a == "--click" || a == "--tap" || a == "--touch-mouse") {
    if (std::sscanf(v.c_str(), "%f,%f", &o.inputX, &o.inputY) != 2) return a + " needs X,Y";
    (a == "--click" ? o.click : a == "--tap" ? o.tap : o.touchMouse) = true;
  } else if (a == "--size") {
    int w = 0, h = 0;
    // Both numbers go into locals first, so a size such as 800x or 800x32 is refused without
    // touching the options.
    if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) return "--size needs WIDTHxHEIGHT";
    o.width = w;
    o.height = h;
  } else {
    return "unknown argument \"" + a + "\"";
  }
  return "";
}

// Must list the same names as ApplyOption: main turns away a name absent here before ApplyOption
// sees it.
bool TakesValue(const std::string& a) {
  for (const char* name : {"--scene", "--screenshot", "--script", "--data", "--seconds", "--seed", "--frames", "--click",
                           "--tap", "--touch-mouse", "--size"})
    if (a == name) return true;
  return false;
}

// What a missing value should have been, in the words of the option's own check.
std::string MissingValue(const std::string& a) {
  if (a == "--scene") return "--scene needs a name";
  if (a == "--screenshot" || a == "--script") return a + " needs a file";
  if (a == "--data") return "--data needs a folder";
  td::sdl::AppOptions scratch;  // the numbers' own checks word the rest
  // Empty text fails the number and sscanf checks, which yields their messages. A new text option
  // needs its own line above, since ApplyOption would accept the empty value and return no
  // problem.
  return ApplyOption(a, "", scratch);
}

}  // namespace

int main(int argc, char** argv) {
  td::sdl::AppOptions o;
  std::vector<std::string> args(argv + 1, argv + argc);
  auto fail = [](const std::string& what) {
    std::fprintf(stderr, "td: %s\n%s", what.c_str(), kUsage);
    return 2;
  };
  // An option's value moves i on a second time, so it is not read as an option: --scene --bot sets
  // the scene name to --bot.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::printf("%s", kUsage);
      return 0;
    }
    if (bool* flag = FlagOf(a, o)) {
      *flag = true;
    } else if (!TakesValue(a)) {
      return fail("unknown argument \"" + a + "\"");
    } else if (i + 1 >= args.size()) {
      return fail(MissingValue(a));
    } else if (std::string problem = ApplyOption(a, args[++i], o); !problem.empty()) {
      return fail(problem);
    }
  }
  td::RegisterGameComponents();
  td::RegisterStageBot();
  return o.screenshot.empty() ? td::sdl::RunWindowed(o) : td::sdl::RunScreenshot(o);
}
