// The frame step at the load players will see and at ten times it: 10 towers firing from the
// board, 200 enemies walking the road, 500 projectiles in flight and 30 TV fighters holding
// enemies on the road, times 1 or 10. Ten times the load is laid out on ten copies of stage 1's
// road one after another (the enemies walk from one copy's waypoints on to the next's), so
// everything is as crowded as at load 1 and the cost should be about ten times. Enemies and
// fighters do not die (their health is topped up); a shot that lands is replaced, and an enemy at
// the end of the last copy starts again somewhere on the road, so the load stays the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/stage_setup.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/physics/physics.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PathFollower.h"
#include "game/fighters/FighterDefault.h"
#include "game/match/GameData.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/TowerDefault.h"
#include "game/towers/devices/tv.h"

TD_COUNT_ALLOCATIONS()

namespace td {
namespace {

struct Road {
  std::vector<Vec3> points;  // spawn point, waypoints, base
  std::vector<float> along;  // length walked at each point
  float Length() const { return along.empty() ? 0 : along.back(); }
  // The point `d` along the road and the index of the waypoint ahead of it.
  Vec3 At(float d, int& next) const {
    for (size_t i = 1; i < points.size(); ++i)
      if (d <= along[i]) {
        float k = (d - along[i - 1]) / std::max(1e-6f, along[i] - along[i - 1]);
        next = static_cast<int>(i) - 1;  // waypoints are points[1..]; the one ahead of segment i
        return points[i - 1] + (points[i] - points[i - 1]) * k;
      }
    next = static_cast<int>(points.size()) - 2;
    return points.back();
  }
};

class StressStage {
 public:
  StressStage(Engine& engine, int load) : engine_(engine), load_(load), dice_(engine.random()) {}

  bool Build() {
    if (!bench::OpenStage1(engine_)) return false;
    // The stage's own waves stay out of it: the load is made here.
    if (auto* spawner = engine_.scene().FindObjectOfType<EnemySpawner>()) spawner->StopAllRoutines();
    GameData* gd = engine_.assets().Get<GameData>(names::GameData);
    gd->ispreparing = false;
    gd->PlayerHealth = 1 << 30;
    Object* spawn = engine_.scene().FindWithTag(tags::SpawnPoint);
    std::vector<Object*> waypoints = engine_.scene().FindAllWithTag(tags::Waypoint);
    if (!spawn || waypoints.empty()) return false;
    road_.points.push_back(spawn->position());
    for (Object* w : waypoints) road_.points.push_back(w->position());
    for (int copy = 1; copy < load_; ++copy)
      for (Object* w : waypoints) {
        Object* c = engine_.scene().CreateObject("Waypoint");
        c->SetTag(tags::Waypoint);
        c->SetPosition(w->position() + Vec3{0, 16.f * static_cast<float>(copy), 0});
        road_.points.push_back(c->position());
      }
    // The base out of the way: nothing ends on the first copy.
    if (Object* base = engine_.scene().FindWithTag(tags::endPoint)) base->SetPosition({0, -1000, 0});
    road_.along.assign(1, 0);
    for (size_t i = 1; i < road_.points.size(); ++i)
      road_.along.push_back(road_.along.back() + Distance2D(road_.points[i - 1], road_.points[i]));
    enemyKinds_ = bench::FirstWaveEnemies(engine_);
    towerKinds_ = bench::PiecesForSale(engine_);
    shot_ = engine_.templates().Get("projectiles/brass");
    fighterKind_ = engine_.templates().Get("fighters/tv");
    if (enemyKinds_.empty() || towerKinds_.empty() || !shot_ || !fighterKind_) return false;

    for (int i = 0; i < 200 * load_; ++i) enemies_.push_back(engine_.Instantiate(*enemyKinds_[i % enemyKinds_.size()], road_.points[0]));
    for (int i = 0; i < 10 * load_; ++i) {
      int next = 0;
      Vec3 p = road_.At(road_.Length() * dice_.Value(), next) + Vec3{dice_.Range(-1.5f, 1.5f), dice_.Range(-1.5f, 1.5f), 0};
      towers_.push_back(engine_.Instantiate(*towerKinds_[i % towerKinds_.size()], p)->GetComponent<TowerDefault>());
    }
    engine_.Step();  // everyone's first frame: enemies take their health, towers their links
    for (Ref<Object>& e : enemies_) PlaceOnRoad(*e, road_.Length() * 0.9f * dice_.Value());
    for (Ref<TowerDefault>& t : towers_)
      if (t) t->isDown = false;
    for (int i = 0; i < 30 * load_; ++i) MakeFighter(i);
    for (int i = 0; i < 500 * load_; ++i) Fire();
    engine_.Step();
    return true;
  }

  // Outside the timing: the load is kept where it is.
  void Keep() {
    for (Ref<Object>& e : enemies_) {
      if (!e || e->pendingDestroy()) {
        e = engine_.Instantiate(*enemyKinds_[0], road_.points[0]);
        continue;
      }
      if (auto* d = e->GetComponent<EnemyDefault>()) d->currentHealth = d->maxHealth = 1e9f;
      if (auto* path = e->GetComponent<PathFollower>(); path && path->started() &&
                                                        path->currentWaypointIndex >= static_cast<int>(path->waypoints.size()))
        PlaceOnRoad(*e, road_.Length() * 0.9f * dice_.Value());
    }
    for (Ref<Object>& s : shots_)
      if (!s || s->pendingDestroy()) s = FireOne();
    for (Ref<FighterDefault>& f : fighters_)
      if (f) f->health = f->MaxHealth;
  }

  size_t Enemies() const { return engine_.scene().CountWithTag(tags::Enemy); }
  size_t Fighters() const { return engine_.scene().CountWithTag(tags::Fighter); }
  // Enemies a fighter holds.
  size_t Held() const {
    size_t n = 0;
    for (const Ref<Object>& e : enemies_)
      if (auto* d = e ? e->GetComponent<EnemyDefault>() : nullptr) n += d->beblock;
    return n;
  }
  size_t Shots() const { return engine_.scene().CountWithTag(tags::Projectile); }

 private:
  void PlaceOnRoad(Object& e, float d) {
    int next = 0;
    e.SetPosition(road_.At(d, next));
    if (auto* path = e.GetComponent<PathFollower>()) {
      path->currentWaypointIndex = next;
      path->movedistance = road_.Length() - d;
    }
    if (auto* rec = e.GetComponent<EnemyDefault>()) rec->currentHealth = rec->maxHealth = 1e9f;
  }
  // A TV fighter made from the game's template where one of the enemies stands, holding it as if
  // it had walked out to it; it belongs to a TV tower on the board (the first three of each fill
  // its places, so those towers keep trying to summon, as a full TV does).
  void MakeFighter(int i) {
    Object* enemy = enemies_[static_cast<size_t>(i) * 7 % enemies_.size()].get();
    if (!enemy) return;
    TVTower* owner = nullptr;
    std::vector<TVTower*> tvs;
    for (Ref<TowerDefault>& t : towers_)
      if (auto* tv = t ? t->GetComponent<TVTower>() : nullptr) tvs.push_back(tv);
    if (!tvs.empty()) owner = tvs[static_cast<size_t>(i) % tvs.size()];
    TowerDefault* record = owner ? owner->Default.get() : towers_.front().get();
    Object* f = engine_.Instantiate(*fighterKind_, enemy->position());
    auto* routine = f->GetComponent<TVfighter>();
    auto* stats = f->GetComponent<FighterDefault>();
    if (!routine || !stats) return;
    routine->startposition = enemy->position();
    routine->towerDefault = record;
    routine->target = enemy;
    stats->towerDefault = record;
    stats->MaxHealth = 200;
    if (owner) owner->AddToFirstEmptySlot(f);
    if (auto* held = enemy->GetComponent<EnemyDefault>(); held && !held->blocktarget) held->blocktarget = f;
    fighters_.push_back(stats);
  }
  // A slow shot a few units from a random enemy, homing on it.
  Object* FireOne() {
    Object* target = enemies_[dice_.Range(0, static_cast<int>(enemies_.size()))].get();
    if (!target) return nullptr;
    Vec3 at = target->position() + Vec3{dice_.Range(-3.f, 3.f), dice_.Range(-3.f, 3.f), 0};
    Object* s = engine_.Instantiate(*shot_, at);
    if (auto* p = s->GetComponent<StandardProjectile>()) {
      p->target = target;
      p->speed = 0.4f;  // slow: in flight for many seconds
      p->damage = 1;
      if (!towers_.empty()) p->towerDefault = towers_[0];
    }
    return s;
  }
  void Fire() { shots_.push_back(FireOne()); }

  Engine& engine_;
  int load_;
  Random& dice_;
  Road road_;
  std::vector<Object*> enemyKinds_, towerKinds_;
  Object* shot_ = nullptr;
  Object* fighterKind_ = nullptr;
  std::vector<Ref<Object>> enemies_, shots_;
  std::vector<Ref<FighterDefault>> fighters_;
  std::vector<Ref<TowerDefault>> towers_;
};

void BM_StressFrame(benchmark::State& state) {
  bench::Registered();
  Engine engine(EngineConfig{bench::DataFolder(), 1});
  const int load = static_cast<int>(state.range(0));
  StressStage stage(engine, load);
  if (!stage.Build()) {
    state.SkipWithError("stage 1 could not be set up");
    return;
  }
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stage.Keep();
    const uint64_t before = AllocationCount();
    state.ResumeTiming();
    engine.Step();
    allocations += AllocationCount() - before;
  }
  state.counters["load"] = load;
  state.counters["enemies"] = static_cast<double>(stage.Enemies());
  state.counters["projectiles"] = static_cast<double>(stage.Shots());
  state.counters["fighters"] = static_cast<double>(stage.Fighters());
  state.counters["held"] = static_cast<double>(stage.Held());
  state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
  state.counters["contacts"] = static_cast<double>(engine.physics().contactCount());
  state.counters["cell"] = engine.physics().cellSize();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StressFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
