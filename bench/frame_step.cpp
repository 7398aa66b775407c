// Frame step cost with N objects that each carry a behaviour and a collider, a third of them
// moving on bodies: the shape of a busy wave (enemies, projectiles, towers).
#include <benchmark/benchmark.h>

#include "bench/per_item.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace td {
namespace {

struct Wanderer : Behaviour {
  float phase = 0;
  void Update() override {
    phase += Time::deltaTime();
    object().localRotation += 30 * Time::deltaTime();
  }
};

void BuildField(Engine& engine, int n) {
  // Constant density: the area grows with the count, as the contact load per object stays alike.
  float side = std::sqrt(static_cast<float>(n)) * 1.5f;
  Random& rnd = engine.random();
  for (int i = 0; i < n; ++i) {
    Object* o = engine.scene().CreateObject("o");
    o->localPosition = {rnd.Range(-side, side), rnd.Range(-side, side), 0};
    o->AddComponent<Wanderer>();
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = 0.3f;
    c->isTrigger = true;
    if (i % 3 == 0) {
      auto* b = o->AddComponent<Body>();
      b->velocity = {rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 1.f), 0};
    }
  }
}

void BM_FrameStep(benchmark::State& state) {
  Engine engine;
  int n = static_cast<int>(state.range(0));
  BuildField(engine, n);
  engine.Step();
  PerItemTimer timer;
  for (auto _ : state) engine.Step();
  // Elapsed time over (frames x objects), in nanoseconds.
  timer.Report(state, "ns_per_object", n);
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
