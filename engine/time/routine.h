#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine; it runs at
// once up to its first wait. Waits: co_await Wait(s), NextFrame(), Until(pred), While(pred), or
// another Routine. Every wait lasts at least until the next frame, so a looping routine can never
// spin inside one frame. Nested routines are resumed from the scheduler's loop, never by a
// recursive resume, so the stack stays flat in every build.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine.h"

namespace td {

class RoutineScheduler;
struct RoutineRecord;

// A condition polled once per frame. Only trivially copyable callables are allowed (capture by
// reference, `this` or Ref): temporaries with destructors inside co_await are unsafe on g++ 12.
class Pred {
 public:
  Pred() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Pred>>>
  Pred(F f) {  // NOLINT: implicit from a lambda on purpose
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "capture by reference, `this` or Ref only");
    static_assert(sizeof(F) <= sizeof(buf_) && alignof(F) <= alignof(std::max_align_t));
    ::new (static_cast<void*>(buf_)) F(f);
    call_ = [](const void* p) { return static_cast<bool>((*static_cast<const F*>(p))()); };
  }
  bool operator()() const { return call_ ? call_(buf_) : true; }

 private:
  bool (*call_)(const void*) = nullptr;
  alignas(std::max_align_t) unsigned char buf_[48]{};
};

// Memory for routine frames. A frame that ends goes back to a free list of its size and is handed
// to the next routine of that size, so a game that keeps starting the same routines (an animation
// showing frame after frame) stops allocating once it has as many as it ever runs at once.
class RoutineFrames {
 public:
  static void* Allocate(std::size_t bytes);
  static void Free(void* frame, std::size_t bytes) noexcept;
};

class Routine {
 public:
  struct promise_type {
    static void* operator new(std::size_t bytes) { return RoutineFrames::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { RoutineFrames::Free(frame, bytes); }
    RoutineRecord* record = nullptr;
    Routine get_return_object() { return Routine(coroutine_handle<promise_type>::from_promise(*this)); }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the frame to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // co_await of a nested routine: the scheduler takes the child and resumes the parent when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// The awaitable waits. Each records what it waits for in the routine's record and suspends.
struct WaitAwaiter {
  enum class Kind : uint8_t { Seconds, Frame, Until, While };
  Kind kind;
  double seconds = 0;
  Pred pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return WaitAwaiter{WaitAwaiter::Kind::Seconds, seconds, {}}; }
inline WaitAwaiter NextFrame() { return WaitAwaiter{WaitAwaiter::Kind::Frame, 0, {}}; }
inline WaitAwaiter Until(Pred p) { return WaitAwaiter{WaitAwaiter::Kind::Until, 0, p}; }
inline WaitAwaiter While(Pred p) { return WaitAwaiter{WaitAwaiter::Kind::While, 0, p}; }

// Names a started routine so it can be stopped; stays harmless after the routine ends.
struct RoutineHandle {
  uint32_t id = 0;
  uint32_t gen = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace td
