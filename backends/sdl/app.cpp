#include "backends/sdl/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "apps/td-sim/stage_bot.h"
#include "backends/headless/bot.h"
#include "backends/headless/runner.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/text.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/data/scene_library.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "sound/sound.h"

namespace td::sdl {

namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxStepsPerFrame = 5;  // after a stall, catch up a little rather than freeze
constexpr float kReferencePixelsPerUnit = 80;  // 1080 reference pixels over 13.5 world units

std::string FindDataRoot(const std::string& given) {
  namespace fs = std::filesystem;
  if (!given.empty()) return given;
  std::error_code ec;
  if (fs::is_directory("data/scenes", ec)) return "data";
  // Started from elsewhere: the build directory sits inside the source tree.
  if (char* base = SDL_GetBasePath()) {
    fs::path exe(base);
    SDL_free(base);
    for (fs::path p = exe; !p.empty() && p != p.root_path(); p = p.parent_path())
      if (fs::is_directory(p / "data" / "scenes", ec)) return (p / "data").string();
  }
  return "data";
}

// The player's Escape key does what the pause button does.
void PressPause(Engine& engine) {
  Behaviour* pause = nullptr;
  engine.scene().ForEachLiveBehaviour([&](Behaviour& b) {
    if (!pause && b.TypeName() == "TempButton") pause = &b;
  });
  if (pause) pause->CallMethod("Tempgame");
}

// A measurement run's scripted pointer taps twice (at frames 10 and 20, three frames long, enough
// to get past a two-page tutorial), then Escape comes at frame 40.
constexpr long kEscapeAt = 40;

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

// Everything a run needs besides the window: the engine with its data checks, our sound and
// the first scene. Sounds are declared before the engine, which outlives its audio backend.
struct Game {
  SoundBook sounds;
  std::unique_ptr<Engine> engine;
  MixerAudio* mixer = nullptr;  // owned by the engine's audio system; null when silent
  std::unique_ptr<Bot> bot;

  double soundMs = 0, sceneMs = 0;

  int Start(const AppOptions& o) {
    engine = std::make_unique<Engine>(EngineConfig{FindDataRoot(o.dataRoot), o.seed});
    engine->scenes().checks().sprite = KnownSprite;
    engine->scenes().checks().sound = IsKnownSound;
    auto t = Clock::now();
    sounds.MakeAll();
    soundMs = MsSince(t);
    std::string why;
    if (auto audio = MixerAudio::Open(sounds, why)) {
      mixer = audio.get();
      engine->audio().SetBackend(std::move(audio));
    } else {
      std::fprintf(stderr, "td: no audio device (%s); playing without sound\n", why.c_str());
    }
    t = Clock::now();
    if (!engine->LoadSceneNow(o.scene)) {
      if (!engine->sceneLoadFailed()) std::fprintf(stderr, "td: %s\n", engine->lastError().c_str());
      return 2;
    }
    sceneMs = MsSince(t);
    if (o.bot) {
      RegisterStageBot();
      bot = MakeBot(o.scene);
      if (!bot) {
        std::fprintf(stderr, "td: no bot plays scene \"%s\"\n", o.scene.c_str());
        return 2;
      }
    }
    return 0;
  }

  void Step() {
    if (bot && !bot->Done(*engine)) bot->BeforeFrame(*engine);
    engine->Step();
  }

  DrawList Frame() {
    DrawList list = BuildDrawList(engine->scene());
    if (mixer) mixer->SetListener(list.cameraCenter.x, list.orthographicSize * 16.f / 9.f);
    return list;
  }

  ~Game() { engine.reset(); }  // scene teardown may still stop loops on the mixer
};

struct SdlSession {
  bool ttf = false;
  ~SdlSession() {
    if (ttf) TTF_Quit();
    SDL_Quit();
  }
};

// The window's first size: most of the display, 16:9.
void PickWindowSize(const AppOptions& o, int& w, int& h) {
  w = o.width > 0 ? o.width : 1280;
  h = o.height > 0 ? o.height : 720;
  if (o.width > 0 || o.height > 0) return;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    float s = std::min(usable.w * 0.85f / 1920.f, usable.h * 0.85f / 1080.f);
    w = std::max(640, static_cast<int>(1920 * s));
    h = std::max(360, static_cast<int>(1080 * s));
  }
}

int RunHeadlessDemo(const AppOptions& o) {
  RegisterStageBot();
  SimOptions sim;
  sim.scene = "stage1";
  sim.bot = true;
  sim.seed = o.seed;
  sim.dataRoot = FindDataRoot(o.dataRoot);
  return RunSim(sim, std::cout, std::cerr);
}

// The fonts, then the engine with its first scene: both modes start the same way.
int OpenTextAndStart(TextCache& text, Game& game, const AppOptions& o) {
  std::string why;
  if (!text.Open(why)) {
    std::fprintf(stderr, "td: %s\n", why.c_str());
    return 1;
  }
  return game.Start(o);
}

}  // namespace

int RunWindowed(const AppOptions& o) {
  auto t0 = Clock::now();
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
#ifdef __linux__
  // With no Wayland session, probing Wayland only prints noise before falling back.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
  SdlSession session;
  std::string driver;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) driver = SDL_GetCurrentVideoDriver();
  // The off-screen drivers open "windows" nobody sees: a player needs a real display.
  bool invisible = driver == "offscreen" || driver == "dummy";
  SDL_Window* window = nullptr;
  if (!driver.empty() && (!invisible || o.frames > 0)) {
    int w, h;
    PickWindowSize(o, w, h);
    window = SDL_CreateWindow("Tower Chess", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  }
  if (!window) {
    std::string why = invisible ? "only the " + driver + " video driver" : std::string(SDL_GetError());
    std::printf("td: no display available (%s); running the stage 1 bot demo headless instead\n", why.c_str());
    std::fflush(stdout);
    return RunHeadlessDemo(o);
  }
  SDL_Renderer* sdlr = nullptr;
  // A software window must not hide a GPU texture behind its framebuffer.
  if (o.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!o.software) sdlr = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlr) sdlr = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlr) {
    std::fprintf(stderr, "td: cannot create a renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdlr, &info);
  bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  if (TTF_Init() != 0) {
    std::fprintf(stderr, "td: cannot start the font renderer: %s\n", TTF_GetError());
    return 1;
  }
  session.ttf = true;
  int code = 0;
  {
    TextCache text;
    Game game;
    code = OpenTextAndStart(text, game, o);
    if (code == 0) {
      int dw = 0, dh = 0;
      SDL_GetRendererOutputSize(sdlr, &dw, &dh);
      Letterbox box = Letterbox::Fit(dw, dh);
      Renderer renderer(sdlr, text);
      float artScale = box.scale;
      auto artStart = Clock::now();
      renderer.SetArt(std::make_unique<SpriteSource>(kReferencePixelsPerUnit * artScale));
      renderer.art()->DrawAll();
      double artMs = MsSince(artStart);
      double startupMs = MsSince(t0);

      bool running = true;
      bool fingerDown = false;
      SDL_FingerID finger = 0;
      int backgroundSeen = game.engine->backgroundRequests();
      Uint64 resizedAt = 0;
      double acc = 0;
      auto last = Clock::now();
      double renderMs = 0, stepMs = 0, frameMs = 0;
      long frames = 0, steps = 0;
      auto toReference = [&](float windowX, float windowY) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return box.ToReference({windowX * dw / std::max(1, ww), windowY * dh / std::max(1, wh)});
      };
      while (running) {
        auto frameStart = Clock::now();
        if (o.frames > 0) InjectInput(o, window, frames);
        SDL_Event e;
        Input& input = game.engine->input();
        while (SDL_PollEvent(&e)) {
          switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
              // Touches arrive as finger events too; their mouse copies would tap twice.
              if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
              input.SetPointer(e.type == SDL_MOUSEBUTTONDOWN, toReference(e.button.x, e.button.y));
              break;
            case SDL_MOUSEMOTION:
              if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
              input.SetPointer(true, toReference(e.motion.x, e.motion.y));
              break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
              // Only the first finger is the game's touch; later fingers wait until it lifts.
              if (!fingerDown && e.type == SDL_FINGERDOWN) {
                fingerDown = true;
                finger = e.tfinger.fingerId;
              }
              if (!fingerDown || e.tfinger.fingerId != finger) break;
              Vec2 at = box.ToReference({e.tfinger.x * dw, e.tfinger.y * dh});
              bool down = e.type != SDL_FINGERUP;
              input.SetPointer(down, at);
              if (!down) fingerDown = false;
              break;
            }
            case SDL_KEYDOWN:
              if (e.key.repeat) break;
              if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) PressPause(*game.engine);
              break;
            case SDL_WINDOWEVENT:
              if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.CancelTouch();
                fingerDown = false;
              } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SDL_GetRendererOutputSize(sdlr, &dw, &dh);
                box = Letterbox::Fit(dw, dh);
                resizedAt = SDL_GetTicks64();
              }
              break;
            default: break;
          }
        }
        // Once a resize settles, redraw the art at the new density if it changed much.
        if (resizedAt && SDL_GetTicks64() - resizedAt > 300) {
          resizedAt = 0;
          if (std::fabs(box.scale / artScale - 1) > 0.2f) {
            artScale = box.scale;
            renderer.SetArt(std::make_unique<SpriteSource>(kReferencePixelsPerUnit * artScale));
          }
        }

        // The game steps at exactly 60 Hz of real time; the display runs at its own rate.
        auto now = Clock::now();
        acc += std::min(0.25, std::chrono::duration<double>(now - last).count());
        last = now;
        if (o.frames > 0) acc = std::max(acc, kStep);  // measurement runs: one step per frame at least
        int n = 0;
        auto stepStart = Clock::now();
        while (acc >= kStep && n < kMaxStepsPerFrame) {
          game.Step();
          acc -= kStep;
          ++n;
        }
        if (n == kMaxStepsPerFrame) acc = 0;
        steps += n;
        stepMs += MsSince(stepStart);
        if (game.engine->backgroundRequests() != backgroundSeen) {
          backgroundSeen = game.engine->backgroundRequests();
          SDL_MinimizeWindow(window);
        }

        auto renderStart = Clock::now();
        renderer.Draw(game.Frame(), box);
        SDL_RenderPresent(sdlr);
        text.EndFrame();
        renderMs += MsSince(renderStart);
        frameMs += MsSince(frameStart);
        ++frames;
        if (o.frames > 0 && frames >= o.frames) running = false;
        // Without vsync, do not spin the CPU faster than the game steps.
        if (!vsync && o.frames == 0) {
          double left = (kStep - acc) * 1000;
          if (left > 1) SDL_Delay(static_cast<Uint32>(left));
        }
      }
      if (o.stats || o.frames > 0) {
        std::printf("td: %s renderer, %dx%d pixels; start-up %.0f ms (sound %.0f, scene %.0f, art %.0f); %ld frames: "
                    "render %.2f ms, step %.2f ms, frame %.2f ms on average (%ld steps); scene %s, time scale %g\n",
                    info.name, dw, dh, startupMs, game.soundMs, game.sceneMs, artMs, frames, renderMs / frames, steps ? stepMs / steps : 0.0,
                    frameMs / frames, steps,
                    game.engine->scene().name().c_str(), static_cast<double>(game.engine->clock().timeScale()));
      }
    }
  }
  SDL_DestroyRenderer(sdlr);
  SDL_DestroyWindow(window);
  return code;
}

int RunScreenshot(const AppOptions& o) {
  auto t0 = Clock::now();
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
  if (!sdlr) {
    std::fprintf(stderr, "td: cannot create the software renderer: %s\n", SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return 1;
  }
  int code = 0;
  {
    TextCache text;
    Game game;
    code = OpenTextAndStart(text, game, o);
    if (code == 0) {
      Renderer renderer(sdlr, text);
      auto artStart = Clock::now();
      Letterbox box = Letterbox::Fit(w, h);
      renderer.SetArt(std::make_unique<SpriteSource>(kReferencePixelsPerUnit * box.scale));
      renderer.art()->DrawAll();
      double artMs = MsSince(artStart);
      double startupMs = MsSince(t0);
      auto runStart = Clock::now();
      long frames = std::lround(o.seconds * 60);
      for (long i = 0; i < frames; ++i) game.Step();
      double runMs = MsSince(runStart);
      auto drawStart = Clock::now();
      renderer.Draw(game.Frame(), box);
      SDL_RenderPresent(sdlr);
      double drawMs = MsSince(drawStart);
      if (IMG_SavePNG(surface, o.screenshot.c_str()) != 0) {
        std::fprintf(stderr, "td: cannot write %s: %s\n", o.screenshot.c_str(), IMG_GetError());
        code = 1;
      }
      if (o.stats)
        std::printf("td: start-up %.0f ms (sound %.0f, scene %.0f, art %.0f), %ld frames stepped in %.0f ms, last "
                    "frame drawn in %.1f ms\n",
                    startupMs, game.soundMs, game.sceneMs, artMs, frames, runMs, drawMs);
    }
  }
  SDL_DestroyRenderer(sdlr);
  SDL_FreeSurface(surface);
  return code;
}

}  // namespace td::sdl
