// Stage 1 under load: the frame step at a busy moment (10 towers of the kinds the shop sells on
// the board, 200 enemies on the path and the towers' projectiles in flight), the state hash at
// that moment, and whole matches played by the bot headless (a new seed each), as wall time and
// as a multiple of real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/data_root.h"
#include "bench/alloc_count.h"
#include "bench/stage_setup.h"
#include "backends/headless/state_hash.h"
#include "engine/core/bot.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "game/board/ShopCard.h"
#include "game/bot/StageBot.h"
#include "game/match/EnemySpawner.h"
#include "game/match/GameData.h"
#include "game/match/RefrashButton.h"
#include "game/match/StartTeach.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"
#include "game/towers/guns/GunTower.h"

TD_COUNT_ALLOCATIONS()

namespace td {
namespace {

using bench::DataFolder;
using bench::PiecesForSale;
using bench::Registered;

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

// Loads stage 1 past its tutorial and fills it: towers on the first ten board cells (of every kind
// for sale, or the guns alone) and 200 enemies of the first wave's kinds along the path.
bool BuildBusyStage(Engine& engine, bool gunsOnly = false) {
  if (!bench::OpenStage1(engine)) return false;
  std::vector<Object*> kinds = PiecesForSale(engine);
  if (gunsOnly)
    kinds.erase(std::remove_if(kinds.begin(), kinds.end(), [](Object* k) { return !k->GetComponent<GunTower>(); }),
                kinds.end());
  auto cells = engine.scene().FindAllWithTag("YesSlot");
  if (kinds.empty()) return false;
  std::vector<Ref<TowerDefault>> towers;
  for (size_t i = 0; i < cells.size() && i < 10; ++i)
    towers.emplace_back(engine.Instantiate(*kinds[i % kinds.size()], cells[i]->position())->GetComponent<TowerDefault>());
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

// range(0): 1 for ten guns on the board (the seven kinds in turn), else ten pieces of every kind.
void BM_Stage1BusyFrame(benchmark::State& state) {
  Registered();
  Engine engine(EngineConfig{DataFolder(), 1});
  if (!BuildBusyStage(engine, state.range(0) == 1)) {
    state.SkipWithError("stage 1 could not be set up");
    return;
  }
  // Heap allocations per frame, all frames and those in which nothing new appeared (no shot fired,
  // no effect started): the steady frames, which should allocate nothing at all.
  uint64_t allocations = 0, steadyFrames = 0, steadyAllocations = 0;
  auto newest = [&] { return engine.scene().objects().empty() ? 0 : engine.scene().objects().back()->creationOrder(); };
  for (auto _ : state) {
    // Keep the crowd at 200 as enemies reach the base or fall (outside the count: a new enemy is
    // the wave's doing, not the frame's).
    if (Enemies(engine) < 200) SpawnOne(engine);
    const uint64_t before = AllocationCount(), last = newest();
    engine.Step();
    const uint64_t made = AllocationCount() - before;
    allocations += made;
    if (newest() == last) {
      ++steadyFrames;
      steadyAllocations += made;
    }
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["steady_frames_pct"] = 100.0 * static_cast<double>(steadyFrames) / frames;
  state.counters["allocs_per_steady_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
  state.counters["enemies"] = static_cast<double>(engine.scene().FindAllWithTag("Enemy").size());
  state.counters["projectiles"] = static_cast<double>(engine.scene().FindAllWithTag("Projectile").size());
  state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(BM_Stage1BusyFrame)->ArgName("guns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The hash of the whole state (td-sim --hash) over the busy stage.
void BM_Stage1BusyStateHash(benchmark::State& state) {
  Registered();
  Engine engine(EngineConfig{DataFolder(), 1});
  if (!BuildBusyStage(engine)) {
    state.SkipWithError("stage 1 could not be set up");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(StateHash(engine));
  state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(BM_Stage1BusyStateHash)->Unit(benchmark::kMicrosecond);

void BM_Stage1BotMatch(benchmark::State& state) {
  Registered();
  // The bot's wave lines stay out of the benchmark's table.
  std::FILE* quiet = std::fopen("/dev/null", "w");
  SetStageBotOutput(quiet);
  double gameSeconds = 0, wallSeconds = 0;
  uint64_t seed = 0;
  const std::string data = DataFolder();
  for (auto _ : state) {
    // Every match its own seed: one seed's match says little about the others.
    Engine engine(EngineConfig{data, ++seed});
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
  state.counters["seeds"] = static_cast<double>(seed);
}
BENCHMARK(BM_Stage1BotMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
