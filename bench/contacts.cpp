// Cost of one physics step with M moving triggers on bodies, spread at a constant density (the
// area grows with M), so a near-linear contact search shows a flat cost per collider.
#include <benchmark/benchmark.h>

#include "bench/per_item.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace td {
namespace {

void BM_Contacts(benchmark::State& state) {
  Engine engine;
  const int m = static_cast<int>(state.range(0));
  const float side = std::sqrt(static_cast<float>(m)) * 1.5f;  // about 2.25 square units each
  Random& rnd = engine.random();
  std::vector<Body*> bodies;
  for (int i = 0; i < m; ++i) {
    Object* o = engine.scene().CreateObject("shot");
    o->localPosition = {rnd.Range(0.f, side), rnd.Range(0.f, side), 0};
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = 0.3f;
    c->isTrigger = true;
    auto* b = o->AddComponent<Body>();
    b->velocity = {rnd.Range(-2.f, 2.f), rnd.Range(-2.f, 2.f), 0};
    bodies.push_back(b);
  }
  PhysicsWorld& world = engine.physics();
  const float dt = Clock::unscaledDeltaTime();
  world.Step(dt);
  uint64_t steps = 0;
  double contacts = 0;
  PerItemTimer timer;
  for (auto _ : state) {
    world.Step(dt);
    contacts += static_cast<double>(world.contactCount());
    // Turn everyone round every two seconds, so the crowd keeps its density.
    if (++steps % 120 == 0)
      for (Body* b : bodies) b->velocity = -b->velocity;
  }
  timer.Report(state, "ns_per_collider", m);
  state.counters["contacts"] = contacts / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Contacts)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
