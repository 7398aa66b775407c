#pragma once
// Reports a benchmark loop's cost per item (object, collider...) in plain nanoseconds.
#include <benchmark/benchmark.h>

#include <chrono>

namespace td {

class PerItemTimer {
 public:
  PerItemTimer() : start_(std::chrono::steady_clock::now()) {}
  // Call after the timed loop: nanoseconds per (iteration x item).
  void Report(benchmark::State& state, const char* counter, double items) const {
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start_).count();
    state.counters[counter] = ns / (static_cast<double>(state.iterations()) * items);
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace td
