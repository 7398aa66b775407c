#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"

namespace td {

Camera* Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  return e ? MainOf(e->scene()) : BuiltIn();
}

namespace {
// Every camera in creation order. Screen conversions ask for the main camera many times a
// frame; walking this short list is far cheaper than searching every behaviour of the scene.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() { LiveCameras().push_back(this); }

Camera::~Camera() {
  auto& cameras = LiveCameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::MainOf(Scene& scene) {
  for (Camera* c : LiveCameras())
    if (!c->builtIn_ && c->attached() && c->object().scene() == &scene && c->object().activeInHierarchy() &&
        c->enabled())
      return c;
  return BuiltIn();  // a scene without a camera still has a view
}

Camera* Camera::BuiltIn() {
  static Camera* fallback = [] {
    auto* c = new Camera();  // never attached to an object; lives for the whole run
    c->builtIn_ = true;
    return c;
  }();
  return fallback;
}

Vec3 Camera::center() const { return builtIn_ ? Vec3{} : object().position(); }

float Camera::pixelsPerUnit() const {
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return kScreenHeight / (2 * size);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 c = center();
  float ppu = pixelsPerUnit();
  return {kScreenWidth / 2 + (world.x - c.x) * ppu, kScreenHeight / 2 + (world.y - c.y) * ppu, 0};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  Vec3 c = center();
  float ppu = pixelsPerUnit();
  return {c.x + (screen.x - kScreenWidth / 2) / ppu, c.y + (screen.y - kScreenHeight / 2) / ppu, 0};
}

TD_FIELDS_OF(Camera, Behaviour)
  TD_FIELD(orthographicSize) TD_FIELD(backgroundColor)
TD_FIELDS_END

}  // namespace td
