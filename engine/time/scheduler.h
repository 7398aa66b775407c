#pragma once
// Runs routines and delayed calls against the game clock.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"

namespace td {

struct RoutineRecord {
  uint32_t id = 0;
  uint32_t gen = 0;
  Handle owner;  // the behaviour it belongs to
  RoutineScheduler* scheduler = nullptr;
  std::vector<coroutine_handle<>> stack;  // outermost first
  std::vector<uint64_t> pushFrame;             // frame each nested level was entered
  WaitAwaiter::Kind waitKind = WaitAwaiter::Kind::Frame;
  int64_t untilTick = 0;
  uint64_t minFrame = 0;  // resumes no earlier than this frame
  Pred pred;
  bool childPushed = false;
  bool running = false;
  bool stopRequested = false;
  bool live = false;
  bool waiting = false;
  // The other live routines of the same owner (record ids, 0 for none).
  uint32_t prevOfOwner = 0, nextOfOwner = 0;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Handle owner, Routine r);
  void Stop(RoutineHandle h);
  void StopAllOf(Handle owner);
  bool IsRunning(RoutineHandle h) const;
  size_t LiveCount() const { return liveCount_; }

  // Frame step: resumes every routine whose wait is over, in the order they began waiting.
  void ResumeDue();

  const Clock& clock() const { return clock_; }

 private:
  friend struct WaitAwaiter;
  friend struct Routine::ChildAwaiter;
  void Drive(RoutineRecord& r);
  bool Due(RoutineRecord& r) const;
  void Finish(RoutineRecord& r);
  void Enqueue(RoutineRecord& r);
  void LinkToOwner(RoutineRecord& r);
  void UnlinkFromOwner(RoutineRecord& r);

  const Clock& clock_;
  std::vector<std::unique_ptr<RoutineRecord>> records_;  // index = id; slot 0 unused
  std::vector<uint32_t> freeIds_;
  // The first live routine of each owner, by the owner's handle index: stopping an owner's
  // routines (a behaviour going away) walks only its own, not every routine of the game.
  std::vector<uint32_t> ownerHead_;
  std::vector<RoutineRecord*> waiting_;
  std::vector<RoutineRecord*> current_, rewaits_;  // scratch of ResumeDue
  std::vector<RoutineRecord*>* appendTo_ = &waiting_;
  size_t liveCount_ = 0;
};

// Delayed calls (by name, per owner) and delayed destruction, due on the game clock.
class InvokeScheduler {
 public:
  explicit InvokeScheduler(const Clock& clock) : clock_(clock) {}
  void Invoke(Handle owner, std::string name, std::function<void()> fn, double delay);
  void Cancel(Handle owner, const std::string& name);  // "" cancels every call of the owner
  bool IsPending(Handle owner, const std::string& name) const;
  // Frame step: runs due calls in due order; a call scheduled now runs no earlier than next frame.
  void RunDue();
  size_t PendingCount() const { return calls_.size(); }

 private:
  struct Call {
    Handle owner;
    std::string name;
    std::function<void()> fn;
    uint64_t minFrame;
  };
  const Clock& clock_;
  std::multimap<std::pair<int64_t, uint64_t>, Call> calls_;
  uint64_t seq_ = 0;
};

}  // namespace td
