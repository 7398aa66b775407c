#pragma once
// The first touch (mouse or first finger) as the game sees it, once per frame, plus the two
// things a touch does by itself: clicking UI buttons and tapping colliders.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/device_readings.h"
#include "engine/input/touch_phase.h"

namespace td {

class Engine;
class Button;

struct Touch {
  TouchPhase phase = TouchPhase::Ended;
  Vec2 position;       // reference screen pixels
  Vec2 deltaPosition;  // since the previous frame
  Vec3 worldPoint;     // under the main camera, z = 0
};

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}

  // Backends report the pointer before each Engine::Step(); the last report holds until the next.
  // A press and release reported between two frames still reaches the game as a tap: it begins
  // in the next frame and ends in the one after.
  void SetPointer(bool down, Vec2 screenPos);
  // The touch is lost (the window lost focus): it ends as Canceled in the next frame and the
  // pointer must be released before a new touch can begin.
  void CancelTouch();
  // The device's back action (a phone's back key, Escape on a desktop): seen by the game for the
  // one frame that follows.
  void PressBack() { backRequested_ = true; }

  // Frame step 1: this frame's touch, button clicks, taps on colliders.
  void ProcessFrame();

  // 1 while a touch exists in this frame (its Ended or Canceled frame included), else 0.
  int touchCount() const { return hasTouch_ ? 1 : 0; }
  // Only the first touch exists; any index reads it.
  const Touch& GetTouch(int index) const;
  // The back action arrived since the last frame.
  bool backPressed() const { return back_; }
  // The touch of this frame began on a button that it may click: the touch is for the button, and
  // what lies in the world beneath (a piece, a tower's panel) is not touched by it.
  bool touchBeganOnButton() const { return hasTouch_ && beganOnButton_; }

  // Every finger and the motion sensors as the device reports them (the developer input screen).
  DeviceReadings& device() { return device_; }
  const DeviceReadings& device() const { return device_; }

 private:
  void RouteToUi();
  void TapColliders();

  Engine& engine_;
  // What the backend reported since the last frame.
  bool down_ = false;
  bool pressedSinceFrame_ = false;  // a press arrived, maybe already released again
  Vec2 pointer_;
  bool cancelRequested_ = false;
  bool backRequested_ = false;
  bool back_ = false;
  bool waitForRelease_ = false;  // after a cancel
  // This frame's state.
  Touch touch_;
  bool hasTouch_ = false;
  bool touching_ = false;  // a touch is in progress after this frame
  bool endNextFrame_ = false;  // a tap whose release came before its press was seen
  bool beganOnButton_ = false;  // the current touch began on a clickable button
  Ref<Button> pressed_;  // the button a touch began on
  DeviceReadings device_;
};

}  // namespace td
