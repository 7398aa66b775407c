#pragma once
// The game in a window, and the same frames rendered off-screen into a PNG.
#include <cstdint>
#include <string>

namespace td::sdl {

struct AppOptions {
  std::string scene = "Chosestage";
  std::string dataRoot;  // --data; empty: found as backends/headless/data_root.h says
  uint64_t seed = 1;
  bool bot = false;

  // --screenshot FILE: run `seconds` of frames off-screen and save the last one as a PNG.
  std::string screenshot;
  double seconds = 2;
  // --script FILE: a scenario (the headless runner's language) played before those seconds,
  // so a screenshot can show any screen: a panel opened by a press, a drag half done.
  std::string script;
  // --hash: print the hash of the whole game state after the last frame, as td-sim --hash does.
  bool hash = false;

  // Windowed measurement runs: stop after this many displayed frames and print timings.
  int frames = 0;
  int width = 0, height = 0;  // initial window size in points; 0 picks one from the display
  bool software = false;      // the software renderer even when a GPU one exists
  bool stats = false;         // print start-up and frame times
  // Measurement runs can feed the window input as the player would, in window points, to check
  // the whole path from SDL events to the game: a mouse click, a finger tap, only the mouse copy
  // SDL makes of a tap (which the game must ignore), the Escape key.
  bool click = false, tap = false, touchMouse = false, escape = false;
  float inputX = 0, inputY = 0;
};

// The apps register the bots (RegisterBot) before a run with `bot` set.
// Exit codes: 0 fine, 1 no Chinese font, 2 no data folder, a bad scene name or data file.
int RunWindowed(const AppOptions& options);
int RunScreenshot(const AppOptions& options);

}  // namespace td::sdl
