/*
 * Polls the first touch alone: its beginning on the element leads to BeginDrag, its end or
 * cancellation, wherever it lies, to EndDrag. Only the element that raised the shared flag can
 * clear it, so the others may call EndDrag freely.
 */
#include "game/board/DraggableObject.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"

namespace td {

void DraggableObject::Update() {
  const Input& input = engine().input();
  if (input.touchCount() == 0) return;
  const Touch& touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    if (TouchIsOnElement(touch.worldPoint, touch.position)) BeginDrag();
  } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    EndDrag();
  }
}

void DraggableObject::BeginDrag() {
  if (isDragging) return;
  isDragging = true;
  isThisDragging = true;
}

void DraggableObject::EndDrag() {
  // An element that goes away mid-drag must not leave every other element locked out.
  if (!isThisDragging) return;
  isThisDragging = false;
  isDragging = false;
}

bool DraggableObject::TouchIsOnElement(const Vec3& world, Vec2 screen) const {
  // With a RectTransform the test uses screen coordinates and a collider is never asked; without
  // one, an active collider must lie under the world point.
  if (const auto* rect = GetComponent<RectTransform>()) return rect->ScreenRect().Contains(screen);
  const auto* collider = GetComponent<Collider>();
  return collider && collider->isActiveAndEnabled() && collider->OverlapPoint(world);
}

TD_FIELDS_OF(DraggableObject, Behaviour)
  TD_FIELD(isThisDragging)
TD_FIELDS_END

}  // namespace td
