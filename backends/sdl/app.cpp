#include "backends/sdl/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

#include "apps/td-sim/stage_bot.h"
#include "backends/headless/bot.h"
#include "backends/headless/runner.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/session.h"
#include "backends/sdl/text.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "sound/sound.h"

namespace td::sdl {

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxStepsPerFrame = 5;  // after a stall, catch up a little rather than freeze

// The player's Escape key (and a phone's back key) is the device's back action: the stage
// pauses on it as on its pause button.
void PressPause(Engine& engine) { engine.input().PressBack(); }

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

int RunHeadlessDemo(const AppOptions& o) {
  RegisterStageBot();
  SimOptions sim;
  sim.scene = "stage1";
  sim.bot = true;
  sim.seed = o.seed;
  sim.dataRoot = FindDataRoot(o.dataRoot);
  return RunSim(sim, std::cout, std::cerr);
}

}  // namespace

int RunWindowed(const AppOptions& o) {
  auto t0 = Clock::now();
  SdlSession session;
  std::string why;
  SDL_Window* window = OpenWindow(o, o.frames > 0, why);
  if (!window) {
    std::printf("td: no display available (%s); running the stage 1 bot demo headless instead\n", why.c_str());
    std::fflush(stdout);
    return RunHeadlessDemo(o);
  }
  SDL_Renderer* sdlr = OpenRenderer(window, o.software);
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
      // A failed expect still leaves a picture to look at; a bad script stops before any frame.
      if (!o.script.empty()) code = RunScenario(o.script, *game.engine, game.bot.get());
      long frames = code == 2 ? 0 : std::lround(o.seconds * 60);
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
