// Stage 1 under load: the frame step at a busy moment (10 towers on the board, 200 enemies on the
// path and the towers' projectiles in flight), and a whole match played by the bot headless,
// as wall time and as a multiple of real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "apps/td-sim/stage_bot.h"
#include "backends/headless/bot.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "game/match/EnemySpawner.h"
#include "game/match/GameData.h"
#include "game/match/StartTeach.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td {
namespace {

bool Registered() {
  static bool once = [] {
    RegisterGameComponents();
    RegisterStageBot();
    return true;
  }();
  return once;
}

size_t Enemies(Engine& engine) { return engine.scene().FindAllWithTag("Enemy").size(); }

// One enemy of the first wave's kinds at the spawn point.
void SpawnOne(Engine& engine) {
  static size_t next = 0;
  auto* spawner = engine.scene().FindObjectOfType<EnemySpawner>();
  Object* spawn = engine.scene().FindWithTag("SpawnPoint");
  if (!spawner || spawner->waves.empty() || !spawn) return;
  auto& prefabs = spawner->waves.front().enemyPrefabs;
  if (prefabs.empty()) return;
  if (Object* e = prefabs[next++ % prefabs.size()].get()) engine.Instantiate(*e, spawn->position());
}

// Loads stage 1 past its tutorial and fills it: towers on the first ten board cells and 200
// enemies of the first wave's kinds along the path.
bool BuildBusyStage(Engine& engine) {
  if (!engine.LoadSceneNow("stage1")) return false;
  engine.Step();
  if (auto* teach = engine.scene().FindObjectOfType<StartTeach>()) engine.Destroy(&teach->object());
  engine.Step();
  const char* kinds[] = {"towers/brass_1", "towers/uranus_1", "towers/computer_1", "towers/harmonica_1"};
  auto cells = engine.scene().FindAllWithTag("YesSlot");
  std::vector<Ref<TowerDefault>> towers;
  for (size_t i = 0; i < cells.size() && i < 10; ++i) {
    Object* tmpl = engine.templates().Get(kinds[i % 4]);
    if (!tmpl) return false;
    towers.emplace_back(engine.Instantiate(*tmpl, cells[i]->position())->GetComponent<TowerDefault>());
  }
  engine.Step();
  engine.Step();
  // Standing on the board, as if the player had dropped them there.
  for (auto& t : towers)
    if (t) t->isDown = false;
  GameData* gd = engine.assets().Get<GameData>("GameData");
  gd->ispreparing = false;
  gd->PlayerHealth = 1000000;  // the crowd must not end the match while it is measured
  // A dense wave: one enemy every other frame until 200 walk the path, spread out as they walk.
  for (int i = 0; i < 900 && Enemies(engine) < 200; ++i) {
    if (i % 2 == 0) SpawnOne(engine);
    engine.Step();
  }
  return Enemies(engine) > 0;
}

void BM_Stage1BusyFrame(benchmark::State& state) {
  Registered();
  Engine engine(EngineConfig{"data", 1});
  if (!BuildBusyStage(engine)) {
    state.SkipWithError("stage 1 could not be set up");
    return;
  }
  for (auto _ : state) {
    // Keep the crowd at 200 as enemies reach the base or fall.
    if (Enemies(engine) < 200) SpawnOne(engine);
    engine.Step();
  }
  state.counters["enemies"] = static_cast<double>(engine.scene().FindAllWithTag("Enemy").size());
  state.counters["projectiles"] = static_cast<double>(engine.scene().FindAllWithTag("Projectile").size());
  state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(BM_Stage1BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_Stage1BotMatch(benchmark::State& state) {
  Registered();
  // The bot's wave lines stay out of the benchmark's table.
  std::FILE* quiet = std::fopen("/dev/null", "w");
  SetStageBotOutput(quiet);
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    Engine engine(EngineConfig{"data", static_cast<uint64_t>(state.iterations() + 1)});
    if (!engine.LoadSceneNow("stage1")) {
      state.SkipWithError("stage 1 could not be loaded");
      return;
    }
    auto bot = MakeBot("stage1");
    auto start = std::chrono::steady_clock::now();
    uint64_t frames = 0;
    for (; frames < 60ull * 3600 && !bot->Done(engine); ++frames) {
      bot->BeforeFrame(engine);
      engine.Step();
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += static_cast<double>(frames) / 60.0;
  }
  SetStageBotOutput(stdout);
  if (quiet) std::fclose(quiet);
  state.counters["match_game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["match_wall_s"] = wallSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_Stage1BotMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
