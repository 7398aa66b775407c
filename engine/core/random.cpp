/*
 * Spreads a 64-bit seed over four state words that each draw reads and then advances; Index may
 * use up several draws.
 */
#include "engine/core/random.h"

namespace td {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must stay within 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = uint32_t(a);
  s_[1] = uint32_t(a >> 32);
  s_[2] = uint32_t(b);
  s_[3] = uint32_t(b >> 32);
  // An all-zero state would never change, so every draw would be 0.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Index(int n) {
  if (n <= 0) return 0;
  // Rejection keeps every index equally likely.
  uint32_t bound = static_cast<uint32_t>(n);
  // For n = 10 this gives 4294967290, a multiple of 10; draws from there up are retried.
  uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  uint32_t r;
  do r = NextU32(); while (r >= limit);
  return static_cast<int>(r % bound);
}

}  // namespace td
