#pragma once
// Counts heap allocations of the whole program, for benchmarks that report allocations per frame.
// One source file of a benchmark program says TD_COUNT_ALLOCATIONS() at namespace scope; the
// others read the count with td::AllocationCount().
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace td {
inline uint64_t& AllocationCounter() {
  static uint64_t n = 0;
  return n;
}
inline uint64_t AllocationCount() { return AllocationCounter(); }
}  // namespace td

// Kept out of line: inlined into the callers, the compiler would see free() on memory from new.
#define TD_COUNT_ALLOCATIONS()                                                                 \
  [[gnu::noinline]] void* operator new(std::size_t n) {                                                          \
    ++::td::AllocationCounter();                                                               \
    if (void* p = std::malloc(n ? n : 1)) return p;                                            \
    throw std::bad_alloc();                                                                    \
  }                                                                                            \
  void* operator new[](std::size_t n) { return ::operator new(n); }                           \
  [[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {                         \
    ++::td::AllocationCounter();                                                               \
    return std::malloc(n ? n : 1);                                                             \
  }                                                                                            \
  void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); } \
  [[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }                  \
  [[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }                \
  [[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }     \
  [[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
