#include "game/enemies/ScreenSpaceHealthBar.h"

#include "engine/core/reflect_define.h"

namespace td {

void ScreenSpaceHealthBar::Start() {
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  if (!mainCamera) mainCamera = Camera::main();
}

void ScreenSpaceHealthBar::Update() {
  if (!target) return;
  Camera* cam = mainCamera ? mainCamera.get() : Camera::main();
  if (!cam) return;
  Vec3 p = target->position() + worldOffset;
  Vec3 s = cam->WorldToScreenPoint(p);
  Vec2 want{s.x + screenOffset.x, s.y + screenOffset.y};
  // Move the bar so its pivot lands on that screen point, whatever its anchors and parents.
  UiPlacement placed = PlaceUi(object());
  Vec2 pivot = rectTransform ? rectTransform->pivot : Vec2{0.5f, 0.5f};
  float px = placed.screenRect.x + placed.screenRect.width * pivot.x;
  float py = placed.screenRect.y + placed.screenRect.height * pivot.y;
  float k = placed.pixelScale > 0 ? placed.pixelScale : 1;
  object().localPosition.x += (want.x - px) / k;
  object().localPosition.y += (want.y - py) / k;
  object().localPosition.z = 0;
  // The camera looks into the screen (+z): a unit behind it hides the bar's parts.
  bool inFront = p.z - cam->center().z >= 0;
  for (Object* part : object().children())
    if (part->activeSelf() != inFront) part->SetActive(inFront);
}

TD_FIELDS_OF(ScreenSpaceHealthBar, Behaviour)
  TD_FIELD(target) TD_FIELD(worldOffset) TD_FIELD(screenOffset) TD_FIELD(rectTransform)
  TD_FIELD(mainCamera)
TD_FIELDS_END

}  // namespace td
