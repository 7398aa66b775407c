// The game in its window: the frame time of stage 1 mid-wave at 1280 x 720 with the software
// renderer (render and present of one frame, and one game step, apart) with the memory it holds,
// and what start-up costs: art, sound, fonts, engine with the first scene, and the whole start as
// the window does it.
// Needs a display (run it under Xvfb); without one the window benchmarks are skipped.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/bot/StageBot.h"
#include "backends/headless/data_root.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/session.h"
#include "backends/sdl/sprites.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/scene_library.h"
#include "game/match/GameData.h"
#include "game/register.h"

namespace td::sdl {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

AppOptions Stage1Options() {
  AppOptions o;
  o.scene = "stage1";
  o.bot = true;
  o.width = kWidth;
  o.height = kHeight;
  o.software = true;
  return o;
}

float ArtPixelsPerUnit() { return kReferencePixelsPerUnit * Letterbox::Fit(kWidth, kHeight).scale; }

// Stage 1 in a real window, played by the bot until a wave walks the road under fire.
class Stage {
 public:
  ~Stage() {
    renderer_.reset();
    game_.reset();
    text_.reset();
    if (sdlr_) SDL_DestroyRenderer(sdlr_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
    SDL_Quit();
  }

  // Empty on success, else why the window benchmarks cannot run.
  std::string Open() {
    AppOptions o = Stage1Options();
    std::string why;
    window_ = OpenWindow(o, false, why);
    if (!window_) return "no display available (" + why + ")";
    sdlr_ = OpenRenderer(window_, true);
    if (!sdlr_) return std::string("no software renderer: ") + SDL_GetError();
    if (TTF_Init() != 0) return std::string("no font renderer: ") + TTF_GetError();
    ttf_ = true;
    text_ = std::make_unique<TextCache>();
    game_ = std::make_unique<Game>();
    if (OpenTextAndStart(*text_, *game_, o) != 0) return "stage 1 could not be started";
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(sdlr_, &dw, &dh);
    box_ = Letterbox::Fit(dw, dh);
    renderer_ = std::make_unique<Renderer>(sdlr_, *text_);
    renderer_->SetArt(std::make_unique<SpriteSource>(kReferencePixelsPerUnit * box_.scale));
    renderer_->MakeTextures(game_->sprites);
    return PlayIntoAWave();
  }

  // One displayed frame as the window draws it: the draw list, its pixels, the present.
  void RenderFrame() {
    renderer_->Draw(game_->Frame(), box_);
    SDL_RenderPresent(sdlr_);
    text_->EndFrame();
  }
  void Step() { game_->Step(); }

  Engine& engine() { return *game_->engine; }
  int drawnItems() const { return renderer_->drawnItems(); }
  double gameSeconds() const { return static_cast<double>(game_->engine->frame()) / 60.0; }

 private:
  // At least a minute in, while a wave is on, enemies walk and the towers' shots fly.
  std::string PlayIntoAWave() {
    auto* gd = engine().assets().Get<GameData>("GameData");
    for (int frame = 0; frame < 60 * 240; ++frame) {
      game_->Step();
      if (frame < 60 * 60 || !gd || gd->ispreparing) continue;
      if (engine().scene().FindAllWithTag("Enemy").size() >= 3 &&
          engine().scene().FindAllWithTag("Projectile").size() >= 2)
        return "";
    }
    return "the bot never reached a wave with towers firing";
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlr_ = nullptr;
  bool ttf_ = false;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Renderer> renderer_;
  Letterbox box_;
};

// Made on first use and torn down by main before SDL's own exit handlers run.
std::unique_ptr<Stage> gStage;
std::string gStageError;

Stage* SharedStage() {
  if (!gStage && gStageError.empty()) {
    gStage = std::make_unique<Stage>();
    gStageError = gStage->Open();
    if (!gStageError.empty()) {
      std::fprintf(stderr, "sdl_frame: %s; skipping the window benchmarks\n", gStageError.c_str());
      gStage.reset();
    }
  }
  return gStage.get();
}

// The process's memory: resident now and at its peak, in MB. The peak covers every benchmark run
// before; run the frame benchmarks alone (--benchmark_filter=Frame) for the window's own figure.
void Counters(benchmark::State& state, Stage& s) {
  state.counters["rss_mb"] = ResidentMb();
  state.counters["peak_rss_mb"] = PeakResidentMb();
  state.counters["items_drawn"] = s.drawnItems();
  state.counters["enemies"] = static_cast<double>(s.engine().scene().FindAllWithTag("Enemy").size());
  state.counters["projectiles"] = static_cast<double>(s.engine().scene().FindAllWithTag("Projectile").size());
  state.counters["game_s"] = s.gameSeconds();
}

// Start-up, piece by piece. None of these needs a display.

// What the window makes up front: the sprites and sounds the data's lists name.
std::vector<std::string> DataList(const char* file) { return ReadNameList(FindDataRoot("").path + "/" + file); }

void BM_StartupArt(benchmark::State& state) {
  const std::vector<std::string> names = DataList("sprites.txt");
  for (auto _ : state) {
    SpriteSource art(ArtPixelsPerUnit());
    art.DrawEach(names, [](const std::string&, const SpritePixels& px) { benchmark::DoNotOptimize(px.rgba); });
  }
  state.counters["sprites"] = static_cast<double>(names.size());
}
BENCHMARK(BM_StartupArt)->Unit(benchmark::kMillisecond);

void BM_StartupSound(benchmark::State& state) {
  const std::vector<std::string> names = DataList("sounds.txt");
  for (auto _ : state) {
    SoundBook sounds;
    sounds.Make(names);
  }
  state.counters["sounds"] = static_cast<double>(names.size());
}
BENCHMARK(BM_StartupSound)->Unit(benchmark::kMillisecond);

void BM_StartupFonts(benchmark::State& state) {
  if (TTF_Init() != 0) {
    state.SkipWithError("no font renderer");
    return;
  }
  for (auto _ : state) {
    TextCache text;
    std::string why;
    if (!text.Open(why)) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
  TTF_Quit();
}
BENCHMARK(BM_StartupFonts)->Unit(benchmark::kMillisecond);

// The engine with the data checks, and the first scene the player sees (then stage 1).
void BM_StartupEngineAndScene(benchmark::State& state) {
  const char* scene = state.range(0) == 0 ? "Chosestage" : "stage1";
  state.SetLabel(scene);
  for (auto _ : state) {
    Engine engine(EngineConfig{FindDataRoot("").path, 1});
    engine.scenes().checks().sprite = KnownSprite;
    engine.scenes().checks().sound = IsKnownSound;
    if (!engine.LoadSceneNow(scene)) {
      state.SkipWithError(engine.lastError().c_str());
      break;
    }
  }
}
BENCHMARK(BM_StartupEngineAndScene)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// The whole start as the window does it: SDL video, the window and its software renderer, the
// fonts, sound, the engine and the first scene, and the art. Each run is a fresh process start
// as far as SDL goes, so it is done a few times only.
void BM_StartupWindow(benchmark::State& state) {
  if (gStage) {
    state.SkipWithError("runs before the shared stage opens its window");
    return;
  }
  double art = 0, sound = 0, scene = 0;
  for (auto _ : state) {
    AppOptions o = Stage1Options();
    o.scene = "Chosestage";
    o.bot = false;
    SdlSession session;
    std::string why;
    SDL_Window* window = OpenWindow(o, false, why);
    if (!window) {
      state.SkipWithError(("no display available (" + why + ")").c_str());
      break;
    }
    SDL_Renderer* sdlr = OpenRenderer(window, true);
    if (sdlr && TTF_Init() == 0) {
      session.ttf = true;
      TextCache text;
      Game game;
      if (OpenTextAndStart(text, game, o) == 0) {
        Renderer renderer(sdlr, text);
        auto t = Clock::now();
        renderer.SetArt(std::make_unique<SpriteSource>(ArtPixelsPerUnit()));
        renderer.MakeTextures(game.sprites);
        art += MsSince(t);
        sound += game.soundMs;
        scene += game.sceneMs;
      } else {
        state.SkipWithError("the first scene could not be started");
      }
    } else {
      state.SkipWithError("no software renderer or font renderer");
    }
    if (sdlr) SDL_DestroyRenderer(sdlr);
    SDL_DestroyWindow(window);
  }
  double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["art_ms"] = art / n;
    state.counters["sound_ms"] = sound / n;
    state.counters["scene_ms"] = scene / n;
  }
}
BENCHMARK(BM_StartupWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame, last: the shared stage keeps its window open from here to the end.

void BM_FrameRenderPresent(benchmark::State& state) {
  Stage* s = SharedStage();
  if (!s) {
    state.SkipWithError(gStageError.c_str());
    return;
  }
  for (auto _ : state) s->RenderFrame();
  Counters(state, *s);
}
BENCHMARK(BM_FrameRenderPresent)->Unit(benchmark::kMillisecond);

// Ten seconds of the wave, one step at a time, so the steps measured stay mid-wave.
void BM_FrameGameStep(benchmark::State& state) {
  Stage* s = SharedStage();
  if (!s) {
    state.SkipWithError(gStageError.c_str());
    return;
  }
  for (auto _ : state) s->Step();
  Counters(state, *s);
}
BENCHMARK(BM_FrameGameStep)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace td::sdl

int main(int argc, char** argv) {
  td::RegisterGameComponents();
  td::RegisterStageBot();
  // The bot's wave lines stay out of the benchmark's table.
  std::FILE* quiet = std::fopen("/dev/null", "w");
  if (quiet) td::SetStageBotOutput(quiet);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  td::sdl::gStage.reset();
  td::SetStageBotOutput(stdout);
  if (quiet) std::fclose(quiet);
  return 0;
}
