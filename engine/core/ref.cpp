/*
 * Hands out and retires handles: a freed slot returns through free_, and Add() raises its
 * generation so that handles to the former occupant stop resolving.
 */
#include "engine/core/ref.h"

#include <cassert>

namespace td {

// Slot 0 is taken up front, so index 0 can mean the empty handle.
Registry::Registry() { slots_.emplace_back(); }

Registry Registry::instance_;

Handle Registry::Add(Entity* ptr, EntityKind kind) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.ptr = ptr;
  s.kind = kind;
  ++s.gen;
  if (s.gen == 0) s.gen = 1;  // generation 0 never names a live entity
  return Handle{index, s.gen};
}

void Registry::Remove(Handle h) {
  if (h.index == 0 || h.index >= slots_.size()) return;
  Slot& s = slots_[h.index];
  if (s.gen != h.gen || !s.ptr) return;
  s.ptr = nullptr;
  s.kind = EntityKind::None;
  free_.push_back(h.index);
}

}  // namespace td
