// The physics world's contact search against a plain uniform grid doing the same job: M circle
// triggers of radius 0.25 on bodies, moving at up to 3 units per second along each axis and
// bouncing off the walls of a 24 x 13.5 field, stepped at 60 Hz. Both report when two circles
// start and stop touching. The benchmark first checks that both report the same pairs on the same
// steps, then times them in turns and reports the engine's cost per step over the reference's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <time.h>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/physics/physics.h"

namespace td {
namespace {

constexpr float kFieldW = 24, kFieldH = 13.5f, kRadius = 0.25f, kMaxSpeed = 3;

struct Circle {
  float x, y, vx, vy;
};

std::vector<Circle> Starts(int m) {
  Random rnd(7);
  std::vector<Circle> out(static_cast<size_t>(m));
  for (Circle& c : out)
    c = {rnd.Range(0.f, kFieldW), rnd.Range(0.f, kFieldH), rnd.Range(-kMaxSpeed, kMaxSpeed),
         rnd.Range(-kMaxSpeed, kMaxSpeed)};
  return out;
}

// A wall turns a circle round once it has crossed it, on both sides alike.
void Bounce(float x, float y, float& vx, float& vy) {
  if ((x < 0 && vx < 0) || (x > kFieldW && vx > 0)) vx = -vx;
  if ((y < 0 && vy < 0) || (y > kFieldH && vy > 0)) vy = -vy;
}

// Pairs are (older << 32 | newer), by index among the circles.
uint64_t PairOf(uint32_t a, uint32_t b) { return uint64_t(std::min(a, b)) << 32 | std::max(a, b); }

// The plain way: bin the centres into cells as wide as a circle, test each circle against the
// later ones in the nine cells around it, and compare the sorted pair list with the last step's.
class GridReference {
 public:
  explicit GridReference(const std::vector<Circle>& starts) : c_(starts) {
    nx_ = static_cast<int>(std::ceil(kFieldW / kCell));
    ny_ = static_cast<int>(std::ceil(kFieldH / kCell));
    cell_.resize(c_.size());
    items_.resize(c_.size());
  }

  void Step(float dt) {
    for (Circle& c : c_) {
      c.x += c.vx * dt;
      c.y += c.vy * dt;
    }
    start_.assign(static_cast<size_t>(nx_ * ny_ + 1), 0);
    for (size_t i = 0; i < c_.size(); ++i) {
      cell_[i] = CellIndex(c_[i].x, c_[i].y);
      ++start_[cell_[i] + 1];
    }
    for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    fill_.assign(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < c_.size(); ++i) items_[fill_[cell_[i]]++] = i;

    previous_.swap(touching_);
    touching_.clear();
    const float reach = 2 * kRadius;
    for (uint32_t i = 0; i < c_.size(); ++i) {
      const Circle& a = c_[i];
      int cx = static_cast<int>(cell_[i] % static_cast<uint32_t>(nx_));
      int cy = static_cast<int>(cell_[i] / static_cast<uint32_t>(nx_));
      near_.clear();
      for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, ny_ - 1); ++y)
        for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, nx_ - 1); ++x) {
          uint32_t cell = static_cast<uint32_t>(y * nx_ + x);
          for (uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
            uint32_t j = items_[k];
            if (j <= i) continue;
            float dx = a.x - c_[j].x, dy = a.y - c_[j].y;
            if (dx * dx + dy * dy <= reach * reach) near_.push_back(j);
          }
        }
      std::sort(near_.begin(), near_.end());
      for (uint32_t j : near_) touching_.push_back(PairOf(i, j));
    }

    begins_.clear();
    ends_.clear();
    size_t p = 0, t = 0;
    while (p < previous_.size() || t < touching_.size()) {
      if (t == touching_.size() || (p < previous_.size() && previous_[p] < touching_[t])) ends_.push_back(previous_[p++]);
      else if (p == previous_.size() || touching_[t] < previous_[p]) begins_.push_back(touching_[t++]);
      else ++p, ++t;
    }
    for (Circle& c : c_) Bounce(c.x, c.y, c.vx, c.vy);
  }

  const std::vector<uint64_t>& begins() const { return begins_; }
  const std::vector<uint64_t>& ends() const { return ends_; }

 private:
  static constexpr float kCell = 2 * kRadius;
  // Circles that overshoot a wall by a step stay in the border cells: clamping never separates
  // two circles by more than one cell.
  uint32_t CellIndex(float x, float y) const {
    int cx = std::clamp(static_cast<int>(std::floor(x / kCell)), 0, nx_ - 1);
    int cy = std::clamp(static_cast<int>(std::floor(y / kCell)), 0, ny_ - 1);
    return static_cast<uint32_t>(cy * nx_ + cx);
  }

  std::vector<Circle> c_;
  int nx_ = 1, ny_ = 1;
  std::vector<uint32_t> cell_, start_, fill_, items_, near_;
  std::vector<uint64_t> touching_, previous_, begins_, ends_;
};

// The engine side: each circle is an object with a trigger, a body and a behaviour that notes
// the contacts it begins and ends with circles made after it (each pair is reported to both).
struct EventLog {
  std::vector<uint64_t> begins, ends;
  uint64_t firstSeq = 0;
};
EventLog* g_log = nullptr;

class ContactRecorder : public Behaviour {
 public:
  uint32_t id = 0;
  void OnTriggerEnter(Collider& other) override { Note(g_log->begins, other); }
  void OnTriggerExit(Collider& other) override { Note(g_log->ends, other); }
  TD_REFLECT(ContactRecorder)

 private:
  void Note(std::vector<uint64_t>& to, const Collider& other) {
    auto them = static_cast<uint32_t>(other.creationOrder() - g_log->firstSeq);
    if (id < them) to.push_back(PairOf(id, them));
  }
};

TD_FIELDS_OF(ContactRecorder, Behaviour)
  TD_FIELD(id)
TD_FIELDS_END

class EngineField {
 public:
  explicit EngineField(const std::vector<Circle>& starts) {
    g_log = &log_;
    for (size_t i = 0; i < starts.size(); ++i) {
      Object* o = engine_.scene().CreateObject("circle");
      o->localPosition = {starts[i].x, starts[i].y, 0};
      auto* c = o->AddComponent<CircleCollider>();
      c->radius = kRadius;
      c->isTrigger = true;
      if (i == 0) log_.firstSeq = c->creationOrder();
      auto* b = o->AddComponent<Body>();
      b->velocity = {starts[i].vx, starts[i].vy, 0};
      o->AddComponent<ContactRecorder>()->id = static_cast<uint32_t>(i);
      bodies_.push_back(b);
    }
  }
  ~EngineField() { g_log = nullptr; }

  void Step(float dt) {
    log_.begins.clear();
    log_.ends.clear();
    engine_.physics().Step(dt);
    for (Body* b : bodies_) {
      Vec3 p = b->object().localPosition;
      Bounce(p.x, p.y, b->velocity.x, b->velocity.y);
    }
  }
  const EventLog& log() const { return log_; }

 private:
  Engine engine_;
  EventLog log_;
  std::vector<Body*> bodies_;
};

// Both sides from the same start, step by step: the first difference, or "".
std::string FirstDifference(int m, int steps) {
  std::vector<Circle> starts = Starts(m);
  GridReference ref(starts);
  EngineField field(starts);
  const float dt = Clock::unscaledDeltaTime();
  size_t events = 0;
  for (int s = 0; s < steps; ++s) {
    ref.Step(dt);
    field.Step(dt);
    if (field.log().begins != ref.begins()) return "step " + std::to_string(s) + ": the contacts that begin differ";
    if (field.log().ends != ref.ends()) return "step " + std::to_string(s) + ": the contacts that end differ";
    events += ref.begins().size() + ref.ends().size();
  }
  if (events == 0) return "no contact began or ended: nothing was compared";
  return "";
}

// This thread's processor time: on a busy machine, time spent waiting for a core is not counted.
double ThreadNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void BM_EngineOverReference(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  if (std::string diff = FirstDifference(m, 240); !diff.empty()) {
    state.SkipWithError(diff.c_str());
    return;
  }
  std::vector<Circle> starts = Starts(m);
  GridReference ref(starts);
  EngineField field(starts);
  const float dt = Clock::unscaledDeltaTime();
  // Settle into the steady state first: every pair list at its working size.
  for (int s = 0; s < 60; ++s) {
    ref.Step(dt);
    field.Step(dt);
  }
  constexpr int kTurn = 60;  // steps per turn, so each side runs with its own data in cache
  std::vector<double> engineNs, refNs;
  double events = 0;
  for (auto _ : state) {
    double t0 = ThreadNs();
    for (int s = 0; s < kTurn; ++s) field.Step(dt);
    double t1 = ThreadNs();
    for (int s = 0; s < kTurn; ++s) ref.Step(dt);
    double t2 = ThreadNs();
    state.PauseTiming();
    engineNs.push_back((t1 - t0) / kTurn);
    refNs.push_back((t2 - t1) / kTurn);
    events += static_cast<double>(ref.begins().size() + ref.ends().size());
    state.ResumeTiming();
  }
  // Medians: a turn slowed by the rest of the machine does not move them.
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double engine = median(engineNs), reference = median(refNs);
  state.counters["engine_us"] = engine / 1000;
  state.counters["reference_us"] = reference / 1000;
  state.counters["engine_over_reference"] = engine / reference;
  state.counters["events_per_step"] = events / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineOverReference)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
