#include "engine/render/camera.h"

#include "engine/core/engine.h"

namespace td {

Camera* Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  return e ? MainOf(e->scene()) : BuiltIn();
}

Camera* Camera::MainOf(Scene& scene) {
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled()) return c;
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

}  // namespace td
