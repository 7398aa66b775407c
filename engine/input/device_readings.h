#pragma once
// What the device itself reports, for the developer's input screen: every finger as it is (not
// only the game's first touch) and the motion sensors. Backends write it; nothing in the game's
// rules reads it.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch_phase.h"

namespace td {

// One motion sensor's latest reading. `available` stays false until the backend reports one, so a
// device without the sensor reads "no sensor".
struct SensorReading {
  bool available = false;
  Vec3 value;        // accelerometer m/s^2, gyroscope degrees/s, attitude alpha/beta/gamma degrees
  uint64_t count = 0;  // readings received so far (the screen shows that they keep coming)
};

class DeviceReadings {
 public:
  struct Point {
    int64_t id = 0;
    Vec2 position;  // reference screen pixels
    TouchPhase phase = TouchPhase::Began;
    bool seen = false;  // a frame has shown its latest report
  };

  // A finger's report: Began, Moved, Stationary, Ended or Canceled. A frame shows what happened
  // since the last one: a finger that began shows Began (however it moved meanwhile), one that was
  // not reported since shows Stationary, and an Ended or Canceled point stays readable for exactly
  // one frame, so a quick tap and a lift both show. A new Began for a lifted id is a new finger.
  void SetTouch(int64_t id, TouchPhase phase, Vec2 referencePosition);
  // Every finger is gone at once (focus lost, the page hidden).
  void CancelAllTouches();
  const std::vector<Point>& touches() const { return touches_; }
  // Fingers down now (ended ones not counted).
  int fingerCount() const;

  void SetAccelerometer(Vec3 v) { Report(accelerometer_, v); }
  void SetGyroscope(Vec3 v) { Report(gyroscope_, v); }
  void SetAttitude(Vec3 v) { Report(attitude_, v); }
  const SensorReading& accelerometer() const { return accelerometer_; }
  const SensorReading& gyroscope() const { return gyroscope_; }
  const SensorReading& attitude() const { return attitude_; }

  // At the start of each frame (Input does it): points whose end a frame has shown are dropped,
  // the others count as seen from now on.
  void NewFrame();

 private:
  static void Report(SensorReading& r, Vec3 v) {
    r.available = true;
    r.value = v;
    ++r.count;
  }
  std::vector<Point> touches_;
  SensorReading accelerometer_, gyroscope_, attitude_;
};

}  // namespace td
