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

bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  td::sdl::AppOptions o;
  std::vector<std::string> args(argv + 1, argv + argc);
  auto fail = [](const std::string& what) {
    std::fprintf(stderr, "td: %s\n%s", what.c_str(), kUsage);
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    double num = 0;
    if (a == "--help" || a == "-h") {
      std::printf("%s", kUsage);
      return 0;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--hash") {
      o.hash = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return fail("--scene needs a name");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file");
    } else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (a == "--data") {
      if (!value(o.dataRoot)) return fail("--data needs a folder");
    } else if (a == "--seconds") {
      if (!value(v) || !ParseNumber(v, num) || num < 0) return fail("--seconds needs a number of seconds");
      o.seconds = num;
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, num) || num < 0) return fail("--seed needs a whole number");
      o.seed = static_cast<uint64_t>(num);
    } else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, num) || num < 1) return fail("--frames needs a count");
      o.frames = static_cast<int>(num);
    } else if (a == "--escape") {
      o.escape = true;
    } else if (a == "--click" || a == "--tap" || a == "--touch-mouse") {
      if (!value(v) || std::sscanf(v.c_str(), "%f,%f", &o.inputX, &o.inputY) != 2) return fail(a + " needs X,Y");
      (a == "--click" ? o.click : a == "--tap" ? o.tap : o.touchMouse) = true;
    } else if (a == "--size") {
      int w = 0, h = 0;
      if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64)
        return fail("--size needs WIDTHxHEIGHT");
      o.width = w;
      o.height = h;
    } else {
      return fail("unknown argument \"" + a + "\"");
    }
  }
  td::RegisterGameComponents();
  td::RegisterStageBot();
  return o.screenshot.empty() ? td::sdl::RunWindowed(o) : td::sdl::RunScreenshot(o);
}
