#include "backends/web/web_app.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/query.h"
#include "backends/headless/runner.h"
#include "backends/headless/script.h"
#include "backends/headless/state_hash.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/session.h"
#include "backends/sdl/sprites.h"
#include "backends/sdl/text.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

// Links in the script helpers SDL's browser backends need (backends/web/sdl_helpers.js).
extern "C" void td_sdl_helpers();

namespace td::web {

namespace {

using sdl::kReferencePixelsPerUnit;

// Textures the first frame did not need are made a few at a time on later frames, within this
// much of each frame, so the first picture comes quickly and the stage's later do not wait.
constexpr double kTextureBudgetMs = 6;

// The page's touch phases (web/page.js sends them).
enum PagePhase { kBegan = 0, kMoved = 1, kEnded = 2, kCanceled = 3 };

struct Totals {
  long frames = 0, steps = 0;
  double frameMs = 0, stepMs = 0, renderMs = 0;
};

// Everything the page's frames need; lives for the whole page.
class WebGame {
 public:
  WebGame(SDL_Window* window, SDL_Renderer* sdlr, PageHidden onHidden)
      : window_(window), sdlr_(sdlr), onHidden_(std::move(onHidden)), renderer_(sdlr, text_) {}

  int Start(const WebOptions& o) {
    const double started = emscripten_get_now();
    std::string why;
    text_.Open(why);
    sdl::AppOptions app;
    app.scene = o.scene;
    app.seed = o.seed;
    app.bot = o.bot;
    app.dataRoot = "/data";
    game_.musicLater = true;
    if (int code = game_.Start(app)) return code;
    FitToCanvas();
    renderer_.SetArt(std::make_unique<sdl::SpriteSource>(kReferencePixelsPerUnit));
    pending_ = game_.sprites;
    std::reverse(pending_.begin(), pending_.end());  // taken from the back, in list order
    const long skip = std::lround(o.skipSeconds * 60);
    const double skipStart = emscripten_get_now();
    for (long i = 0; i < skip; ++i) game_.Step();
    last_ = emscripten_get_now();
    std::printf("td: started in %.0f ms (sound %.0f, scene %.0f, %ld frames skipped in %.0f)\n", last_ - started,
                game_.soundMs, game_.sceneMs, skip, last_ - skipStart);
    // The same seed, bot and seconds give td-sim --hash's line: the browser plays the same game.
    if (skip > 0) std::printf("state hash: %s\n", FormatStateHash(StateHash(*game_.engine)).c_str());
    return 0;
  }

  void Frame() {
    const double frameStart = emscripten_get_now();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitToCanvas();
    StepGame();
    const double renderStart = emscripten_get_now();
    renderer_.Draw(game_.Frame(), box_);
    SDL_RenderPresent(sdlr_);
    text_.EndFrame();
    const double now = emscripten_get_now();
    totals_.renderMs += now - renderStart;
    ++totals_.frames;
    if (shown_++ == 0) {
      EM_ASM({
        if (window.td) window.td._firstFrame();
      });
    } else if (!musicMade_) {
      // Once the first picture is up (a stage that played first has made its tracks already).
      const double t = emscripten_get_now();
      game_.MakeMusic();
      std::printf("td: music made in %.0f ms after the first frame\n", emscripten_get_now() - t);
      musicMade_ = true;
    }
    MakeSomeTextures(now);
    totals_.frameMs += emscripten_get_now() - frameStart;
  }

  // A finger or the mouse, in CSS pixels from the canvas's top-left corner. The first finger down
  // is the game's touch; other fingers only reach the device readings.
  void Pointer(int phase, int64_t id, double cssX, double cssY) {
    Input& input = game_.engine->input();
    const Vec2 ref = CssToReference(cssX, cssY);
    static constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                             TouchPhase::Canceled};
    if (phase < kBegan || phase > kCanceled) return;
    input.device().SetTouch(id, kPhases[phase], ref);
    if (phase == kBegan && !gameTouch_) {
      gameTouch_ = true;
      gameTouchId_ = id;
    }
    if (!gameTouch_ || id != gameTouchId_) return;
    if (phase == kCanceled) input.CancelTouch();
    else input.SetPointer(phase != kEnded, ref);
    if (phase == kEnded || phase == kCanceled) gameTouch_ = false;
  }

  void Back() { game_.engine->input().PressBack(); }

  void Hidden(bool hidden) {
    if (hidden) {
      Input& input = game_.engine->input();
      if (gameTouch_) input.CancelTouch();
      gameTouch_ = false;
      input.device().CancelAllTouches();
      if (onHidden_) onHidden_(*game_.engine);
    }
    // No catching up on the time the page was away.
    last_ = emscripten_get_now();
    owed_.Forget();
  }

  void Motion(int which, double x, double y, double z) {
    DeviceReadings& d = game_.engine->input().device();
    const Vec3 v{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    if (which == 0) d.SetAccelerometer(v);
    else if (which == 1) d.SetGyroscope(v);
    else d.SetAttitude(v);
  }

  std::string QueryField(const std::string& field) {
    if (field == "scene") return game_.engine->scene().name();
    Script script;
    std::vector<std::string> errors;
    if (!ParseScript("expect " + field + " == 0", "query", script, errors) || script.commands.empty())
      return "error: " + (errors.empty() ? std::string("not a field") : errors.front());
    std::string why;
    ScriptValue v = Query(*game_.engine).Read(script.commands.front().field, why);
    if (v.kind == ScriptValue::Kind::None) return "error: " + why;
    return Describe(v);
  }

  // The CSS point (from the canvas's top-left) where a tap reaches the selected object, as
  // "x,y"; empty when nothing matches.
  std::string PointOf(const std::string& selector) {
    Script script;
    std::vector<std::string> errors;
    if (!ParseScript("press " + selector, "query", script, errors) || script.commands.empty()) return "";
    Selection s = Query(*game_.engine).Select(script.commands.front().selector, false);
    if (s.objects.empty()) return "";
    Object* obj = s.objects.front();
    Vec2 ref;
    if (auto* rect = obj->GetComponent<RectTransform>()) ref = rect->ScreenRect().center();
    else ref = WorldToScreen(game_.engine->scene(), obj->position());
    const Vec2 device = box_.ToDevice(ref);
    char out[64];
    std::snprintf(out, sizeof out, "%.2f,%.2f", device.x / cssScale_, device.y / cssScale_);
    return out;
  }

  std::string Hash() { return FormatStateHash(StateHash(*game_.engine)); }

  // Averages since the previous call, as JSON.
  std::string Stats() {
    const Totals t = totals_;
    totals_ = Totals();
    const double n = std::max(1L, t.frames);
    char out[160];
    std::snprintf(out, sizeof out, "{\"frames\":%ld,\"frameMs\":%.3f,\"stepMs\":%.3f,\"renderMs\":%.3f}", t.frames,
                  t.frameMs / n, t.steps ? t.stepMs / t.steps : 0.0, t.renderMs / n);
    return out;
  }

 private:
  void FitToCanvas() {
    int dw = 1, dh = 1, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(sdlr_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    double cssW = ww, cssH = wh;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    box_ = sdl::Letterbox::Fit(dw, dh);
    cssScale_ = cssW > 0 ? dw / cssW : 1;
  }

  Vec2 CssToReference(double x, double y) const {
    return box_.ToReference({static_cast<float>(x * cssScale_), static_cast<float>(y * cssScale_)});
  }

  // The fixed 60 Hz steps that real time since the last frame owes the game.
  void StepGame() {
    const double now = emscripten_get_now();
    owed_.Add((now - last_) / 1000.0);
    last_ = now;
    totals_.steps += owed_.Run([this] { game_.Step(); });
    totals_.stepMs += emscripten_get_now() - now;
  }

  void MakeSomeTextures(double frameNow) {
    while (!pending_.empty() && emscripten_get_now() - frameNow < kTextureBudgetMs) {
      std::vector<std::string> batch;
      for (int i = 0; i < 4 && !pending_.empty(); ++i) {
        batch.push_back(std::move(pending_.back()));
        pending_.pop_back();
      }
      renderer_.MakeTextures(batch);
    }
  }

  SDL_Window* window_;
  SDL_Renderer* sdlr_;
  PageHidden onHidden_;
  // The text cache outlives the renderer that draws its labels, the game outlives both.
  sdl::Game game_;
  sdl::TextCache text_;
  sdl::Renderer renderer_;
  sdl::Letterbox box_;
  double cssScale_ = 1;  // device pixels per CSS pixel of the canvas
  std::vector<std::string> pending_;
  long shown_ = 0;  // frames drawn since the page started
  bool musicMade_ = false;
  bool gameTouch_ = false;
  int64_t gameTouchId_ = 0;
  double last_ = 0;
  sdl::FixedSteps owed_;
  Totals totals_;
};

WebGame* g_game = nullptr;
std::string g_reply;  // the last string handed to the page; valid until the next call

const char* Reply(std::string s) {
  g_reply = std::move(s);
  return g_reply.c_str();
}

void FrameOnce(void*) { g_game->Frame(); }

}  // namespace

int StartInBrowser(const WebOptions& o, PageHidden onHidden) {
  td_sdl_helpers();
  // The page's own script handles touches, the mouse and keys (every finger, cancelled touches);
  // SDL's copies of them are dropped, and SDL leaves the page's other keys alone.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "td: cannot start the page's video: %s\n", SDL_GetError());
    return 1;
  }
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN,
                      SDL_FINGERUP, SDL_FINGERMOTION, SDL_KEYDOWN, SDL_KEYUP, SDL_TEXTINPUT})
    SDL_EventState(type, SDL_IGNORE);
  double cssW = 1280, cssH = 720;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  SDL_Window* window = SDL_CreateWindow("Tower Chess", 0, 0, std::max(1, static_cast<int>(cssW)),
                                        std::max(1, static_cast<int>(cssH)),
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* sdlr = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdlr) {
    std::fprintf(stderr, "td: cannot draw on the page (WebGL): %s\n", SDL_GetError());
    return 1;
  }
  auto* game = new WebGame(window, sdlr, std::move(onHidden));  // lives as long as the page
  if (int code = game->Start(o)) {
    // The reason went to the console; the page shows it too.
    EM_ASM({
      if (window.td) window.td._failed();
    });
    return code;
  }
  g_game = game;
  emscripten_set_main_loop_arg(FrameOnce, nullptr, 0, false);
  return 0;
}

}  // namespace td::web

// The page's entry points (web/page.js). Until the game runs they do nothing.
extern "C" {

EMSCRIPTEN_KEEPALIVE void td_pointer(int phase, double id, double x, double y) {
  if (td::web::g_game) td::web::g_game->Pointer(phase, static_cast<int64_t>(id), x, y);
}
EMSCRIPTEN_KEEPALIVE void td_back() {
  if (td::web::g_game) td::web::g_game->Back();
}
EMSCRIPTEN_KEEPALIVE void td_page_hidden(int hidden) {
  if (td::web::g_game) td::web::g_game->Hidden(hidden != 0);
}
// which: 0 accelerometer (m/s^2), 1 gyroscope (degrees/s), 2 attitude (alpha, beta, gamma degrees).
EMSCRIPTEN_KEEPALIVE void td_motion(int which, double x, double y, double z) {
  if (td::web::g_game) td::web::g_game->Motion(which, x, y, z);
}
EMSCRIPTEN_KEEPALIVE const char* td_query(const char* field) {
  return td::web::Reply(td::web::g_game ? td::web::g_game->QueryField(field) : "error: the game has not started");
}
EMSCRIPTEN_KEEPALIVE const char* td_point_of(const char* selector) {
  return td::web::Reply(td::web::g_game ? td::web::g_game->PointOf(selector) : "");
}
EMSCRIPTEN_KEEPALIVE const char* td_hash() {
  return td::web::Reply(td::web::g_game ? td::web::g_game->Hash() : "");
}
EMSCRIPTEN_KEEPALIVE const char* td_stats() {
  return td::web::Reply(td::web::g_game ? td::web::g_game->Stats() : "{}");
}

}  // extern "C"
