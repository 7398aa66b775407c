#pragma once
// The match's one random source. A small fixed algorithm (xoshiro128**) so that a seed gives the
// same match on every compiler and standard library.
#include <cstdint>

namespace td {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // A float in [0, 1], both ends included.
  float Value() { return ToUnit(NextU32()); }
  // The top 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable and every step is exact.
  static float ToUnit(uint32_t raw) {
    constexpr uint32_t kMax = (1u << 24) - 1;
    return static_cast<float>(raw >> 8) / static_cast<float>(kMax);
  }
  // An integer in [0, n); 0 when n <= 0.
  int Index(int n);
  // Inclusive float range and exclusive-max integer range, the two shapes the game asks for.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  int Range(int min, int maxExclusive) { return maxExclusive <= min ? min : min + Index(maxExclusive - min); }

 private:
  uint32_t s_[4];
};

}  // namespace td
