#pragma once
// The orthographic main camera and the mapping between world units and the 1920 x 1080
// reference screen (origin bottom-left, y up) that every backend letterboxes onto its window.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace td {

class Scene;

// The reference screen of the UI and of screen positions, in "screen pixels".
constexpr float kScreenWidth = 1920.f;
constexpr float kScreenHeight = 1080.f;

class Camera : public Behaviour {
 public:
  // Half the visible height in world units; the width follows from the 16:9 screen.
  float orthographicSize = 6.75f;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  // The first active, enabled camera of the current scene, or a built-in one at the origin.
  static Camera* main();
  static Camera* MainOf(Scene& scene);

  // World point under the camera -> reference screen pixels (z = 0), and back (z = 0 in world).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  // Reference screen pixels per world unit.
  float pixelsPerUnit() const;
  // Where the camera looks: its object's position, the origin for the built-in camera.
  Vec3 center() const;
  bool isBuiltIn() const { return builtIn_; }

  Camera();
  ~Camera() override;

  TD_REFLECT(Camera)

 private:
  static Camera* BuiltIn();
  bool builtIn_ = false;
};

}  // namespace td
