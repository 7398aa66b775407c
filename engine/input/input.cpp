#include "engine/input/input.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace td {

void Input::SetPointer(bool down, Vec2 screenPos) {
  if (down && !down_) pressedSinceFrame_ = true;
  down_ = down;
  pointer_ = screenPos;
}

void Input::CancelTouch() { cancelRequested_ = true; }

const Touch& Input::GetTouch(int) const { return touch_; }

void Input::ProcessFrame() {
  device_.NewFrame();
  back_ = backRequested_;
  backRequested_ = false;
  hasTouch_ = false;
  Vec2 last = touch_.position;
  if (cancelRequested_) {
    cancelRequested_ = false;
    pressedSinceFrame_ = false;
    waitForRelease_ = down_;  // the lost press must not start a new touch
    if (!touching_) return;
    touching_ = false;
    endNextFrame_ = false;
    hasTouch_ = true;
    touch_.phase = TouchPhase::Canceled;
    touch_.deltaPosition = {};
    pressed_.Reset();
    return;
  }
  if (waitForRelease_) {
    if (down_ && !pressedSinceFrame_) return;
    waitForRelease_ = false;
  }

  if (touching_) {
    // A release, or a release and a new press, since the last frame ends this touch; a new
    // press then begins in the next frame (pressedSinceFrame_ stays set for it).
    bool ends = endNextFrame_ || !down_ || pressedSinceFrame_;
    hasTouch_ = true;
    touch_.phase = ends ? TouchPhase::Ended : (pointer_ == last ? TouchPhase::Stationary : TouchPhase::Moved);
    touch_.position = pointer_;
    touch_.deltaPosition = {pointer_.x - last.x, pointer_.y - last.y};
    touching_ = !ends;
    endNextFrame_ = false;
  } else if (down_ || pressedSinceFrame_) {
    hasTouch_ = true;
    touching_ = true;
    endNextFrame_ = !down_;  // pressed and released since the last frame: a tap
    pressedSinceFrame_ = false;
    touch_.phase = TouchPhase::Began;
    touch_.position = pointer_;
    touch_.deltaPosition = {};
  }
  if (!hasTouch_) return;
  touch_.worldPoint = Camera::MainOf(engine_.scene())->ScreenToWorldPoint({touch_.position.x, touch_.position.y, 0});
  RouteToUi();
  if (touch_.phase == TouchPhase::Began) {
    beganOnButton_ = pressed_.get() != nullptr;
    if (!beganOnButton_) TapColliders();
  }
}

void Input::RouteToUi() {
  switch (touch_.phase) {
    case TouchPhase::Began:
      pressed_ = ButtonAt(engine_.scene(), touch_.position);
      break;
    case TouchPhase::Ended: {
      Button* b = pressed_.get();
      pressed_.Reset();
      // A click is a press and a release on the same button.
      if (b && ButtonAt(engine_.scene(), touch_.position) == b) b->Click();
      break;
    }
    case TouchPhase::Canceled: pressed_.Reset(); break;
    default: break;
  }
}

void Input::TapColliders() {
  Collider* hit = engine_.physics().OverlapPoint(touch_.worldPoint);
  if (!hit) return;
  Object& o = hit->object();
  // Refs: a tap handler may add or destroy behaviours of the object.
  std::vector<Ref<Behaviour>> targets;
  for (const auto& b : o.behaviours()) targets.emplace_back(b.get());
  for (auto& r : targets)
    if (Behaviour* b = r.get(); b && b->isActiveAndEnabled() && !b->pendingDestroy()) b->OnTap();
}

}  // namespace td
