#include "engine/input/device_readings.h"

#include <algorithm>

namespace td {

namespace {
bool Gone(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void DeviceReadings::SetTouch(int64_t id, TouchPhase phase, Vec2 referencePosition) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Point& p) { return p.id == id; });
  if (it == touches_.end()) {
    // A move or an end for a finger never seen down (it began before the screen opened) still
    // shows; a reused id after an end starts a new point.
    touches_.push_back({id, referencePosition, phase, false});
    return;
  }
  if (Gone(it->phase) && !Gone(phase)) {
    phase = TouchPhase::Began;
    it->seen = false;
  }
  it->position = referencePosition;
  it->phase = phase;
}

void DeviceReadings::CancelAllTouches() {
  for (Point& p : touches_)
    if (!Gone(p.phase)) p.phase = TouchPhase::Canceled;
}

int DeviceReadings::fingerCount() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Point& p) { return !Gone(p.phase); }));
}

void DeviceReadings::NewFrame() {
  std::erase_if(touches_, [](const Point& p) { return p.seen && Gone(p.phase); });
  for (Point& p : touches_) p.seen = true;
}

}  // namespace td
