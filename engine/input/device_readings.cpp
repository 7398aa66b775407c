#include "engine/input/device_readings.h"

#include <algorithm>

namespace td {

namespace {
bool Gone(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void DeviceReadings::SetTouch(int64_t id, TouchPhase phase, Vec2 referencePosition) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Point& p) { return p.id == id; });
  if (it == touches_.end()) {
    // A move or an end for a finger never seen down (it began before the screen opened) still shows.
    touches_.push_back({id, referencePosition, phase, false});
    return;
  }
  if (Gone(it->phase)) {
    // The id is reused: a new finger. A second end for a lifted finger changes nothing.
    if (!Gone(phase)) *it = {id, referencePosition, TouchPhase::Began, false};
    return;
  }
  it->position = referencePosition;
  // A finger that began since the last frame shows as began in the next one, however it moved.
  if (it->phase == TouchPhase::Began && !it->seen && !Gone(phase)) return;
  it->phase = phase == TouchPhase::Began ? TouchPhase::Moved : phase;
  it->seen = false;
}

void DeviceReadings::CancelAllTouches() {
  for (Point& p : touches_)
    if (!Gone(p.phase)) {
      p.phase = TouchPhase::Canceled;
      p.seen = false;
    }
}

int DeviceReadings::fingerCount() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Point& p) { return !Gone(p.phase); }));
}

void DeviceReadings::NewFrame() {
  std::erase_if(touches_, [](const Point& p) { return p.seen && Gone(p.phase); });
  for (Point& p : touches_) {
    // Nothing reported since the last frame: the finger rests where it was.
    if (p.seen && (p.phase == TouchPhase::Began || p.phase == TouchPhase::Moved)) p.phase = TouchPhase::Stationary;
    p.seen = true;
  }
}

}  // namespace td
