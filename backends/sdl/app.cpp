#include "backends/sdl/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

#include "backends/headless/runner.h"
#include "backends/headless/state_hash.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/session.h"
#include "backends/sdl/text.h"
#include "engine/audio/audio.h"
#include "engine/core/bot.h"
#include "engine/core/engine.h"
#include "engine/input/device_readings.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "sound/sound.h"

namespace td::sdl {

namespace {


// A measurement run's scripted pointer taps twice (at frames 10 and 20, three frames long, enough
// to get past a two-page tutorial), then Escape comes at frame 40.
constexpr long kEscapeAt = 40;

// The mouse, while its left button is held, is one more point of the device readings.
constexpr int64_t kMousePoint = -1;

// Puts the scripted input of a measurement run into SDL's queue, shaped as SDL sends it.
void InjectInput(const AppOptions& o, SDL_Window* window, long frame) {
  SDL_Event e{};
  if (o.escape && frame == kEscapeAt) {
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
  }
  if (frame != 10 && frame != 13 && frame != 20 && frame != 23) return;
  bool press = frame % 10 == 0;
  if (o.click || o.touchMouse) {
    e = {};
    e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = o.touchMouse ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(o.inputX);
    e.button.y = static_cast<int>(o.inputY);
    SDL_PushEvent(&e);
  }
  if (o.tap) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    e = {};
    e.type = press ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = 7;
    e.tfinger.x = o.inputX / w;
    e.tfinger.y = o.inputY / h;
    SDL_PushEvent(&e);
  }
}

int RunHeadlessDemo(const AppOptions& o) {
  SimOptions sim;
  sim.scene = "stage1";
  sim.bot = true;
  sim.seed = o.seed;
  sim.dataRoot = o.dataRoot;
  return RunSim(sim, std::cout, std::cerr);
}

// The platform's motion sensors as SDL offers them (a phone or tablet has them; most desktops do
// not, and the device input screen then says "no sensor"). The first accelerometer and the first
// gyroscope are read; SDL reports m/s^2 with gravity and radians per second.
class MotionSensors {
 public:
  MotionSensors() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
      SDL_ClearError();
      return;
    }
    started_ = true;
    for (int i = 0, n = SDL_NumSensors(); i < n; ++i) {
      SDL_SensorType type = SDL_SensorGetDeviceType(i);
      SDL_Sensor** slot = type == SDL_SENSOR_ACCEL ? &accelerometer_ : type == SDL_SENSOR_GYRO ? &gyroscope_ : nullptr;
      if (slot && !*slot) *slot = SDL_SensorOpen(i);
    }
  }
  ~MotionSensors() {
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (gyroscope_) SDL_SensorClose(gyroscope_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  }
  MotionSensors(const MotionSensors&) = delete;
  MotionSensors& operator=(const MotionSensors&) = delete;

  void OnUpdate(const SDL_SensorEvent& e, DeviceReadings& device) const {
    Vec3 v{e.data[0], e.data[1], e.data[2]};
    if (Is(accelerometer_, e.which)) {
      device.SetAccelerometer(v);
    } else if (Is(gyroscope_, e.which)) {
      constexpr float kDegreesPerRadian = 57.29577951f;
      device.SetGyroscope({v.x * kDegreesPerRadian, v.y * kDegreesPerRadian, v.z * kDegreesPerRadian});
    }
  }

 private:
  static bool Is(SDL_Sensor* s, Sint32 which) { return s && SDL_SensorGetInstanceID(s) == which; }
  bool started_ = false;
  SDL_Sensor* accelerometer_ = nullptr;
  SDL_Sensor* gyroscope_ = nullptr;
};

// The game in an open window: SDL events become the first touch and the back action, the game
// steps at exactly 60 Hz of real time, and the display draws at its own rate. Every finger, the
// held mouse and the sensors also go to the device readings, for the device input screen.
class WindowLoop {
 public:
  WindowLoop(const AppOptions& o, SDL_Window* window, SDL_Renderer* sdlr, TextCache& text, Game& game)
      : o_(o), window_(window), sdlr_(sdlr), text_(text), game_(game), renderer_(sdlr, text) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdlr, &info);
    rendererName_ = info.name;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    FitToWindow();
    backgroundSeen_ = game.engine->backgroundRequests();
  }

  // Draws the art once for the window's density, then runs until the window closes (or a
  // measurement run has shown its frames).
  void Run(Clock::time_point started) {
    auto artStart = Clock::now();
    artScale_ = box_.scale;
    renderer_.SetArt(std::make_unique<SpriteSource>(kReferencePixelsPerUnit * artScale_));
    renderer_.MakeTextures(game_.sprites);
    artMs_ = MsSince(artStart);
    startupMs_ = MsSince(started);
    last_ = Clock::now();
    while (running_) Frame();
  }

  void PrintStats() const {
    std::printf("td: %s renderer, %dx%d pixels; start-up %.0f ms (sound %.0f, scene %.0f, art %.0f); %ld frames: "
                "render %.2f ms, step %.2f ms, frame %.2f ms on average (%ld steps); peak memory %.0f MB; scene %s, "
                "time scale %g\n",
                rendererName_.c_str(), dw_, dh_, startupMs_, game_.soundMs, game_.sceneMs, artMs_, frames_,
                renderMs_ / frames_, steps_ ? stepMs_ / steps_ : 0.0, frameMs_ / frames_, steps_, PeakResidentMb(),
                game_.engine->scene().name().c_str(), static_cast<double>(game_.engine->clock().timeScale()));
  }

 private:
  void Frame() {
    auto frameStart = Clock::now();
    if (o_.frames > 0) InjectInput(o_, window_, frames_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) OnEvent(e);
    RedrawArtAfterResize();
    StepGame();
    Present();
    frameMs_ += MsSince(frameStart);
    ++frames_;
    if (o_.frames > 0 && frames_ >= o_.frames) running_ = false;
    Pace();
  }

  void OnEvent(const SDL_Event& e) {
    Input& input = game_.engine->input();
    switch (e.type) {
      case SDL_QUIT: running_ = false; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events too; their mouse copies would tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vec2 at = WindowToReference(e.button.x, e.button.y);
        input.SetPointer(down, at);
        input.device().SetTouch(kMousePoint, down ? TouchPhase::Began : TouchPhase::Ended, at);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        Vec2 at = WindowToReference(e.motion.x, e.motion.y);
        input.SetPointer(true, at);
        input.device().SetTouch(kMousePoint, TouchPhase::Moved, at);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: OnFinger(e.type, e.tfinger); break;
      case SDL_KEYDOWN:
        // Escape and a phone's back key are the device's back action: the stage pauses on it.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          input.PressBack();
        break;
      case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
      case SDL_SENSORUPDATE: sensors_.OnUpdate(e.sensor, input.device()); break;
      default: break;
    }
  }

  // Only the first finger is the game's touch; later fingers wait until it lifts. The device
  // readings take every finger.
  void OnFinger(Uint32 type, const SDL_TouchFingerEvent& f) {
    Vec2 at = box_.ToReference({f.x * dw_, f.y * dh_});
    TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began : type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
    game_.engine->input().device().SetTouch(static_cast<int64_t>(f.fingerId), phase, at);
    if (!fingerDown_ && type == SDL_FINGERDOWN) {
      fingerDown_ = true;
      finger_ = f.fingerId;
    }
    if (!fingerDown_ || f.fingerId != finger_) return;
    bool down = type != SDL_FINGERUP;
    game_.engine->input().SetPointer(down, at);
    if (!down) fingerDown_ = false;
  }

  void OnWindowEvent(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      game_.engine->input().CancelTouch();
      game_.engine->input().device().CancelAllTouches();
      fingerDown_ = false;
    } else if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      FitToWindow();
      resizedAt_ = SDL_GetTicks64();
    }
  }

  void FitToWindow() {
    SDL_GetRendererOutputSize(sdlr_, &dw_, &dh_);
    box_ = Letterbox::Fit(dw_, dh_);
  }

  // Window points (mouse events) to the reference screen, through the drawable's density.
  Vec2 WindowToReference(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return box_.ToReference({x * dw_ / std::max(1, ww), y * dh_ / std::max(1, wh)});
  }

  // Once a resize settles, redraw the art at the new density if it changed much.
  void RedrawArtAfterResize() {
    if (!resizedAt_ || SDL_GetTicks64() - resizedAt_ <= 300) return;
    resizedAt_ = 0;
    if (std::fabs(box_.scale / artScale_ - 1) <= 0.2f) return;
    artScale_ = box_.scale;
    renderer_.SetArt(std::make_unique<SpriteSource>(kReferencePixelsPerUnit * artScale_));
    renderer_.MakeTextures(game_.sprites);
  }

  // The fixed 60 Hz steps that real time since the last frame owes the game.
  void StepGame() {
    auto now = Clock::now();
    owed_.Add(std::chrono::duration<double>(now - last_).count());
    last_ = now;
    if (o_.frames > 0) owed_.AtLeastOne();  // measurement runs: one step per frame at least
    auto stepStart = Clock::now();
    steps_ += owed_.Run([this] { game_.Step(); });
    stepMs_ += MsSince(stepStart);
    if (game_.engine->backgroundRequests() != backgroundSeen_) {
      backgroundSeen_ = game_.engine->backgroundRequests();
      SDL_MinimizeWindow(window_);
    }
  }

  void Present() {
    auto renderStart = Clock::now();
    renderer_.Draw(game_.Frame(), box_);
    SDL_RenderPresent(sdlr_);
    text_.EndFrame();
    renderMs_ += MsSince(renderStart);
  }

  // Without vsync, do not spin the CPU faster than the game steps.
  void Pace() const {
    if (vsync_ || o_.frames > 0) return;
    double left = owed_.untilNext() * 1000;
    if (left > 1) SDL_Delay(static_cast<Uint32>(left));
  }

  const AppOptions& o_;
  SDL_Window* window_;
  SDL_Renderer* sdlr_;
  TextCache& text_;
  Game& game_;
  Renderer renderer_;
  MotionSensors sensors_;
  std::string rendererName_;
  bool vsync_ = false;
  int dw_ = 0, dh_ = 0;
  Letterbox box_;
  float artScale_ = 1;

  bool running_ = true;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  int backgroundSeen_ = 0;
  Uint64 resizedAt_ = 0;
  FixedSteps owed_;
  Clock::time_point last_;

  double startupMs_ = 0, artMs_ = 0, renderMs_ = 0, stepMs_ = 0, frameMs_ = 0;
  long frames_ = 0, steps_ = 0;
};

// The fonts, the game and its loop in an open window; the exit code.
int PlayInWindow(const AppOptions& o, SDL_Window* window, SDL_Renderer* sdlr, SdlSession& session,
                 Clock::time_point started) {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "td: cannot start the font renderer: %s\n", TTF_GetError());
    return 1;
  }
  session.ttf = true;
  TextCache text;
  Game game;
  if (int code = OpenTextAndStart(text, game, o)) return code;
  WindowLoop loop(o, window, sdlr, text, game);
  loop.Run(started);
  if (o.stats || o.frames > 0) loop.PrintStats();
  return 0;
}

}  // namespace

int RunWindowed(const AppOptions& o) {
  auto started = Clock::now();
  SdlSession session;
  std::string why;
  SDL_Window* window = OpenWindow(o, o.frames > 0, why);
  if (!window) {
    std::printf("td: no display available (%s); running the stage 1 bot demo headless instead\n", why.c_str());
    std::fflush(stdout);
    return RunHeadlessDemo(o);
  }
  int code = 1;
  if (SDL_Renderer* sdlr = OpenRenderer(window, o.software)) {
    code = PlayInWindow(o, window, sdlr, session, started);
    SDL_DestroyRenderer(sdlr);
  } else {
    std::fprintf(stderr, "td: cannot create a renderer: %s\n", SDL_GetError());
  }
  SDL_DestroyWindow(window);
  return code;
}

namespace {

// Plays a scenario on the running game; its expects report as in td-sim. Exit code 0 when all
// held, 1 when one failed, 2 when the file cannot be read or parsed.
int RunScenario(const std::string& file, Engine& engine, Bot* bot) {
  Script script;
  if (!LoadScriptFile(file, script, std::cerr, "td")) return 2;
  ScriptRunner runner(engine, std::cout, std::cerr);
  runner.SetBot(bot);
  ScriptRunner::Result r = runner.Run(script);
  if (r == ScriptRunner::kOk && runner.failed() > 0) r = ScriptRunner::kFailed;
  return static_cast<int>(r);
}

// Plays the screenshot's scenario and seconds, draws the last frame onto `surface` and saves it.
int Shoot(const AppOptions& o, SDL_Renderer* sdlr, SDL_Surface* surface, Clock::time_point started) {
  TextCache text;
  Game game;
  if (int code = OpenTextAndStart(text, game, o)) return code;
  Renderer renderer(sdlr, text);
  auto artStart = Clock::now();
  Letterbox box = Letterbox::Fit(surface->w, surface->h);
  renderer.SetArt(std::make_unique<SpriteSource>(kReferencePixelsPerUnit * box.scale));
  renderer.MakeTextures(game.sprites);
  double artMs = MsSince(artStart);
  double startupMs = MsSince(started);

  auto runStart = Clock::now();
  int code = 0;
  // A failed expect still leaves a picture to look at; a bad script stops before any frame.
  if (!o.script.empty()) code = RunScenario(o.script, *game.engine, game.bot.get());
  long frames = code == 2 ? 0 : std::lround(o.seconds * 60);
  for (long i = 0; i < frames; ++i) game.Step();
  double runMs = MsSince(runStart);

  auto drawStart = Clock::now();
  renderer.Draw(game.Frame(), box);
  SDL_RenderPresent(sdlr);
  double drawMs = MsSince(drawStart);
  // After the drawing, so that a draw which changed the game would show in the hash.
  if (o.hash) std::printf("state hash: %s\n", FormatStateHash(StateHash(*game.engine)).c_str());
  if (IMG_SavePNG(surface, o.screenshot.c_str()) != 0) {
    std::fprintf(stderr, "td: cannot write %s: %s\n", o.screenshot.c_str(), IMG_GetError());
    code = 1;
  }
  if (o.stats)
    std::printf("td: start-up %.0f ms (sound %.0f, scene %.0f, art %.0f), %ld frames stepped in %.0f ms, last "
                "frame drawn in %.1f ms; peak memory %.0f MB\n",
                startupMs, game.soundMs, game.sceneMs, artMs, frames, runMs, drawMs, PeakResidentMb());
  return code;
}

}  // namespace

int RunScreenshot(const AppOptions& o) {
  auto started = Clock::now();
  // Off-screen, silent and without a GPU: the same pixels on any machine, display or not.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlSession session;
  SDL_Init(SDL_INIT_EVENTS);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) SDL_ClearError();  // the software renderer needs no display
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "td: cannot start the font renderer: %s\n", TTF_GetError());
    return 1;
  }
  session.ttf = true;
  // The reference size unless --size asks for another window shape (to look at the bars).
  const int w = o.width > 0 ? o.width : static_cast<int>(kScreenWidth);
  const int h = o.height > 0 ? o.height : static_cast<int>(kScreenHeight);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdlr = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  int code = 1;
  if (sdlr) {
    code = Shoot(o, sdlr, surface, started);
    SDL_DestroyRenderer(sdlr);
  } else {
    std::fprintf(stderr, "td: cannot create the software renderer: %s\n", SDL_GetError());
  }
  if (surface) SDL_FreeSurface(surface);
  return code;
}

}  // namespace td::sdl
