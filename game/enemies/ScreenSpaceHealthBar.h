#pragma once
// A screen-space bar (a unit's health) that follows the unit across the screen.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace td {

// A screen-space bar (health) that follows a unit.
class ScreenSpaceHealthBar : public Behaviour {
 public:
  Ref<Object> target;
  Vec3 worldOffset;
  Vec2 screenOffset;
  Ref<RectTransform> rectTransform;
  Ref<Camera> mainCamera;

  void Start() override;
  void Update() override;

  TD_REFLECT(ScreenSpaceHealthBar)
};

}  // namespace td
