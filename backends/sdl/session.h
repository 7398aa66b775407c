#pragma once
// How every windowed run starts, shared by the window, the off-screen screenshot and the frame
// benchmark: the data folder, our sound, the engine with its data checks and first scene, and
// the bot when one plays (the app registers the bots).
#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_ttf.h>
#endif

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bot.h"
#include "backends/sdl/app.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/text.h"
#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "sound/sound.h"

namespace td::sdl {

using Clock = std::chrono::steady_clock;
inline double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

constexpr float kReferencePixelsPerUnit = 80;

// The game's fixed 60 Hz steps that real time owes it, for the loops that show it live (the window,
// the browser page). After a stall it catches up a little rather than freeze, and forgets the rest.
class FixedSteps {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxPerFrame = 5;

  // Real time passed since the last frame (a long pause counts as a quarter second).
  void Add(double seconds) { owed_ += std::min(0.25, seconds); }
  // At least one step this frame (measurement runs).
  void AtLeastOne() { owed_ = std::max(owed_, kStep); }
  void Forget() { owed_ = 0; }
  // Runs the steps owed; how many.
  template <class Step>
  int Run(Step&& step) {
    int n = 0;
    for (; owed_ >= kStep && n < kMaxPerFrame; ++n) {
      step();
      owed_ -= kStep;
    }
    if (n == kMaxPerFrame) owed_ = 0;
    return n;
  }
  // Seconds until the next step is due (0 when one is due now).
  double untilNext() const { return std::max(0.0, kStep - owed_); }

 private:
  double owed_ = 0;
};  // 1080 reference pixels over 13.5 world units

// The process's resident memory in MB: now, and the most it has been since it started (what the
// memory budget of the window is measured by). 0 where the system does not say.
double ResidentMb();
double PeakResidentMb();

// One of the data folder's name lists (sprites.txt, sounds.txt): a name a line, blank lines and
// "#" comments skipped. Empty when the file is missing.
std::vector<std::string> ReadNameList(const std::string& path);

// Everything a run needs besides the window. Sounds are declared before the engine, which
// outlives its audio backend.
struct Game {
  SoundBook sounds;
  std::unique_ptr<Engine> engine;
  MixerAudio* mixer = nullptr;  // owned by the engine's audio system; null when silent
  std::unique_ptr<Bot> bot;
  // What the data can show and play (its sprites.txt and sounds.txt): made up front, anything
  // else on first use. Without a list, every sprite is drawn up front.
  std::vector<std::string> sprites;
  std::vector<std::string> soundNames;
  // The music tracks are made later (MakeMusic) rather than at start-up: the browser makes its
  // sound on one thread, and the stage choice plays no music. A track asked for first is made then.
  bool musicLater = false;

  double soundMs = 0, sceneMs = 0;

  // 0, or 2 for a missing data folder, a bad scene name or data file (each said why).
  int Start(const AppOptions& o);
  void Step();
  void MakeMusic() { sounds.Make(MusicTrackNames()); }
  // This frame's draw list; the mixer hears from where the camera looks.
  DrawList Frame();

  ~Game() { engine.reset(); }  // scene teardown may still stop loops on the mixer
};

// Ends SDL (and the font renderer once started) when a run leaves its scope.
struct SdlSession {
  bool ttf = false;
  ~SdlSession() {
#ifndef __EMSCRIPTEN__
    if (ttf) TTF_Quit();
#endif
    SDL_Quit();
  }
};

// Starts SDL's video and opens the resizable, high-density game window. Null with the reason in
// `why` when there is no display; the off-screen drivers open windows nobody sees, so they count
// as none unless `invisibleOk` (measurement runs).
SDL_Window* OpenWindow(const AppOptions& o, bool invisibleOk, std::string& why);
// The window's renderer: a GPU one with vsync unless `software` asks for the software one (or no
// GPU one opens). Null on failure, with SDL's error set.
SDL_Renderer* OpenRenderer(SDL_Window* window, bool software);

// The fonts, then the engine with its first scene: every mode starts the same way. 1 when no
// Chinese font is found.
int OpenTextAndStart(TextCache& text, Game& game, const AppOptions& o);

}  // namespace td::sdl
