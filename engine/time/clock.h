#pragma once
// The game clock. Time is counted in integer ticks so that waits land on exact frames: a frame at
// speed 1 is 1000 ticks, 60 frames make a second, and a 0.5 s wait is exactly 30 frames.
#include <cmath>
#include <cstdint>

namespace td {

class Clock {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr int64_t kTicksPerFrame = 1000;  // at time scale 1
  static constexpr int64_t kTicksPerSecond = kTicksPerFrame * kFramesPerSecond;

  static int64_t SecondsToTicks(double s) { return static_cast<int64_t>(std::llround(s * kTicksPerSecond)); }
  static double TicksToSeconds(int64_t t) { return static_cast<double>(t) / kTicksPerSecond; }

  // Advances one fixed frame; called by the engine at the top of every frame.
  void Advance() {
    ++frame_;
    int64_t step = static_cast<int64_t>(std::llround(timeScale_ * kTicksPerFrame));
    ticks_ += step;
    deltaTime_ = static_cast<float>(TicksToSeconds(step));
  }

  uint64_t frame() const { return frame_; }
  int64_t ticks() const { return ticks_; }
  float time() const { return static_cast<float>(TicksToSeconds(ticks_)); }
  double timeExact() const { return TicksToSeconds(ticks_); }
  float deltaTime() const { return deltaTime_; }
  static constexpr float unscaledDeltaTime() { return 1.0f / kFramesPerSecond; }
  float timeScale() const { return timeScale_; }
  // Any non-negative scale works; the game uses 0 (paused), 1 and 2.
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

 private:
  uint64_t frame_ = 0;
  int64_t ticks_ = 0;
  float deltaTime_ = 0;
  float timeScale_ = 1;
};

}  // namespace td
