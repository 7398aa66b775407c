/*
 * Elements are moved by measuring where the pivot is now and adding the remaining distance to the
 * local position, so anchors never have to be worked out. World points are first projected through
 * the camera and then take the same path.
 */
#include "game/bonds/BondLayout.h"

#include "engine/render/camera.h"

namespace td {

namespace {

// How many screen pixels one local unit of `o`'s parent covers, per axis, inside a screen canvas.
Vec2 ParentScale(const Object& o, const Object& canvasObject) {
  Vec2 s{1, 1};
  for (const Object* p = o.parent(); p && p != &canvasObject; p = p->parent()) {
    s.x *= p->localScale.x;
    s.y *= p->localScale.y;
  }
  return s;
}

}  // namespace

void PlaceOnScreen(Object& o, const Vec3& screen, const Vec3& fallbackWorld) {
  const Canvas* canvas = Canvas::Of(o);
  // The canvas's own object has no place inside itself, so it takes the world position too.
  if (!canvas || canvas->isWorldSpace() || &canvas->object() == &o) {
    o.SetPosition(fallbackWorld);
    return;
  }
  Vec2 pivot{0.5f, 0.5f};
  if (const auto* rt = o.GetComponent<RectTransform>()) pivot = rt->pivot;
  Rect r = PlaceUi(o).screenRect;
  Vec2 now{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  Vec2 scale = ParentScale(o, canvas->object());
  // The pixel gap is converted to parent units: 100 pixels under a parent scale of 2 moves the
  // element by 50. A zero scale skips the axis to avoid dividing by zero.
  if (scale.x != 0) o.localPosition.x += (screen.x - now.x) / scale.x;
  if (scale.y != 0) o.localPosition.y += (screen.y - now.y) / scale.y;
  o.localPosition.z = screen.z;
}

void PlaceAtWorldPoint(Object& o, const Vec3& world) {
  const Camera* cam = o.scene() ? Camera::MainOf(*o.scene()) : Camera::main();
  Vec3 screen = cam ? cam->WorldToScreenPoint(world) : world;
  screen.z = world.z;
  PlaceOnScreen(o, screen, world);
}

}  // namespace td
