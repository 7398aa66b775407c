#include "engine/time/scheduler.h"

#include <array>
#include <cstdio>

namespace td {

namespace {
// Frames up to kPooled bytes, in steps of kStep, are kept on per-size free lists. Routines run on
// the game's thread only. The lists live as long as the program (a scheduler destroyed at exit may
// still hand frames back).
constexpr std::size_t kStep = 64;
constexpr std::size_t kPooled = 4096;
struct FreeFrame {
  FreeFrame* next;
};
struct FramePool {
  std::array<FreeFrame*, kPooled / kStep> lists{};
};
FramePool& Pool() {
  static FramePool* pool = new FramePool;
  return *pool;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }
}  // namespace

void* RoutineFrames::Allocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kPooled) return ::operator new(bytes);
  FreeFrame*& head = Pool().lists[ClassOf(bytes)];
  if (FreeFrame* f = head) {
    head = f->next;
    return f;
  }
  return ::operator new((ClassOf(bytes) + 1) * kStep);
}

void RoutineFrames::Free(void* frame, std::size_t bytes) noexcept {
  if (!frame) return;
  if (bytes == 0 || bytes > kPooled) {
    ::operator delete(frame);
    return;
  }
  FreeFrame*& head = Pool().lists[ClassOf(bytes)];
  head = new (frame) FreeFrame{head};
}

void Routine::promise_type::unhandled_exception() {
  // Game logic never throws; a routine that does is ended and reported instead of taking the game down.
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "routine stopped by an exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "routine stopped by an exception\n");
  }
  if (record) record->stopRequested = true;
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineRecord* r = parent.promise().record;
  child.promise().record = r;
  r->stack.push_back(child);
  r->pushFrame.push_back(r->scheduler->clock().frame());
  r->childPushed = true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineRecord* r = h.promise().record;
  const Clock& c = r->scheduler->clock();
  r->waitKind = kind;
  r->minFrame = c.frame() + 1;
  r->untilTick = kind == Kind::Seconds ? c.ticks() + Clock::SecondsToTicks(seconds) : 0;
  r->pred = pred;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : records_)
    if (r && r->live)
      for (auto it = r->stack.rbegin(); it != r->stack.rend(); ++it) it->destroy();
}

RoutineHandle RoutineScheduler::Start(Handle owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    if (records_.empty()) records_.push_back(nullptr);
    id = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<RoutineRecord>());
    records_.back()->id = id;
  }
  RoutineRecord& r = *records_[id];
  r.gen++;
  r.owner = owner;
  r.scheduler = this;
  r.stack.assign(1, h);
  r.pushFrame.assign(1, clock_.frame());
  r.live = true;
  r.stopRequested = false;
  r.waiting = false;
  h.promise().record = &r;
  LinkToOwner(r);
  ++liveCount_;
  RoutineHandle handle{r.id, r.gen};
  Drive(r);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  if (!h || h.id >= records_.size()) return false;
  const RoutineRecord& r = *records_[h.id];
  return r.live && r.gen == h.gen && !r.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!IsRunning(h)) return;
  RoutineRecord& r = *records_[h.id];
  if (r.running) {
    r.stopRequested = true;  // finished once the routine suspends
    return;
  }
  Finish(r);
}

void RoutineScheduler::LinkToOwner(RoutineRecord& r) {
  if (r.owner.index >= ownerHead_.size()) ownerHead_.resize(r.owner.index + 1, 0);
  uint32_t& head = ownerHead_[r.owner.index];
  r.prevOfOwner = 0;
  r.nextOfOwner = head;
  if (head) records_[head]->prevOfOwner = r.id;
  head = r.id;
}

void RoutineScheduler::UnlinkFromOwner(RoutineRecord& r) {
  if (r.prevOfOwner) records_[r.prevOfOwner]->nextOfOwner = r.nextOfOwner;
  else if (r.owner.index < ownerHead_.size() && ownerHead_[r.owner.index] == r.id) ownerHead_[r.owner.index] = r.nextOfOwner;
  if (r.nextOfOwner) records_[r.nextOfOwner]->prevOfOwner = r.prevOfOwner;
  r.prevOfOwner = r.nextOfOwner = 0;
}

void RoutineScheduler::StopAllOf(Handle owner) {
  if (liveCount_ == 0 || owner.index >= ownerHead_.size()) return;
  // Finishing unlinks a routine, so the next one is read first.
  for (uint32_t id = ownerHead_[owner.index]; id;) {
    RoutineRecord& r = *records_[id];
    id = r.nextOfOwner;
    if (!r.live || r.owner != owner) continue;
    if (r.running) r.stopRequested = true;
    else Finish(r);
  }
}

void RoutineScheduler::Finish(RoutineRecord& r) {
  // Innermost first: a parent's frame only holds a non-owning view of its child.
  for (auto it = r.stack.rbegin(); it != r.stack.rend(); ++it) it->destroy();
  r.stack.clear();
  r.pushFrame.clear();
  r.live = false;
  r.running = false;
  r.stopRequested = false;
  r.pred = {};
  UnlinkFromOwner(r);
  --liveCount_;
  // A record still in the waiting list is skipped there and freed when the list is rebuilt.
  if (!r.waiting) freeIds_.push_back(r.id);
}

void RoutineScheduler::Drive(RoutineRecord& r) {
  r.running = true;
  for (;;) {
    r.childPushed = false;
    auto top = r.stack.back();
    top.resume();
    if (r.stopRequested) break;
    if (r.childPushed) continue;  // a nested routine starts at once
    if (!top.done()) {
      r.running = false;
      Enqueue(r);
      return;
    }
    top.destroy();
    r.stack.pop_back();
    uint64_t entered = r.pushFrame.back();
    r.pushFrame.pop_back();
    if (r.stack.empty()) break;
    if (entered == clock_.frame()) {
      // The child ended in the frame it began: its parent still waits for the next frame.
      r.waitKind = WaitAwaiter::Kind::Frame;
      r.minFrame = clock_.frame() + 1;
      r.running = false;
      Enqueue(r);
      return;
    }
  }
  r.running = false;
  Finish(r);
}

void RoutineScheduler::Enqueue(RoutineRecord& r) {
  r.waiting = true;
  appendTo_->push_back(&r);
}

bool RoutineScheduler::Due(RoutineRecord& r) const {
  if (clock_.frame() < r.minFrame) return false;
  switch (r.waitKind) {
    case WaitAwaiter::Kind::Frame: return true;
    case WaitAwaiter::Kind::Seconds: return clock_.ticks() >= r.untilTick;
    case WaitAwaiter::Kind::Until: return r.pred();
    case WaitAwaiter::Kind::While: return !r.pred();
  }
  return true;
}

void RoutineScheduler::ResumeDue() {
  // The lists trade places and keep their memory from frame to frame.
  current_.clear();
  current_.swap(waiting_);
  rewaits_.clear();
  appendTo_ = &rewaits_;
  for (RoutineRecord* r : current_) {
    if (!r->live) {
      r->waiting = false;
      freeIds_.push_back(r->id);
      continue;
    }
    if (Due(*r)) {
      r->waiting = false;
      Drive(*r);
    } else {
      waiting_.push_back(r);
    }
  }
  appendTo_ = &waiting_;
  // Routines that waited again during this step queue behind those still waiting from before.
  waiting_.insert(waiting_.end(), rewaits_.begin(), rewaits_.end());
}

void InvokeScheduler::Invoke(Handle owner, std::string name, std::function<void()> fn, double delay) {
  int64_t due = clock_.ticks() + Clock::SecondsToTicks(delay < 0 ? 0 : delay);
  calls_.emplace(std::make_pair(due, seq_++), Call{owner, std::move(name), std::move(fn), clock_.frame() + 1});
}

void InvokeScheduler::Cancel(Handle owner, const std::string& name) {
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.owner == owner && (name.empty() || it->second.name == name)) it = calls_.erase(it);
    else ++it;
  }
}

bool InvokeScheduler::IsPending(Handle owner, const std::string& name) const {
  for (const auto& [k, c] : calls_)
    if (c.owner == owner && (name.empty() || c.name == name)) return true;
  return false;
}

void InvokeScheduler::RunDue() {
  // One at a time, so a call may cancel another that is due in the same frame; calls scheduled
  // from here wait at least for the next frame.
  for (auto it = calls_.begin(); it != calls_.end() && it->first.first <= clock_.ticks();) {
    if (it->second.minFrame > clock_.frame()) {
      ++it;
      continue;
    }
    Call c = std::move(it->second);
    calls_.erase(it);
    c.fn();
    it = calls_.begin();
  }
}

}  // namespace td
