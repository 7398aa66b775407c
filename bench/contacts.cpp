// Cost of one physics step with M moving triggers on bodies, spread at a constant density (the
// area grows with M), so a near-linear contact search shows a flat cost per collider. Each shape
// carries a behaviour that answers Enter, as a shot does; the step's heap allocations are counted
// too (a steady step makes none).
#include <benchmark/benchmark.h>

#include "bench/per_item.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/physics/physics.h"

namespace {
uint64_t g_allocations = 0;  // one thread: a plain counter
}

// Every allocation of this program passes here. (g++ cannot tell that these two pair with the
// operator new above when it inlines them.)
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace td {
namespace {

class HitCounter : public Behaviour {
 public:
  int hits = 0;
  void OnTriggerEnter(Collider&) override { ++hits; }
  TD_REFLECT(HitCounter)
};
TD_FIELDS_OF(HitCounter, Behaviour)
  TD_FIELD(hits)
TD_FIELDS_END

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
    o->AddComponent<HitCounter>();
    bodies.push_back(b);
  }
  PhysicsWorld& world = engine.physics();
  const float dt = Clock::unscaledDeltaTime();
  // Two seconds to settle: every list the step keeps reaches its working size.
  for (int s = 0; s < 120; ++s) world.Step(dt);
  uint64_t steps = 0, allocations = 0;
  double contacts = 0;
  PerItemTimer timer;
  for (auto _ : state) {
    uint64_t before = g_allocations;
    world.Step(dt);
    allocations += g_allocations - before;
    contacts += static_cast<double>(world.contactCount());
    // Turn everyone round every two seconds, so the crowd keeps its density.
    if (++steps % 120 == 0)
      for (Body* b : bodies) b->velocity = -b->velocity;
  }
  timer.Report(state, "ns_per_collider", m);
  state.counters["contacts"] = contacts / static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Contacts)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
