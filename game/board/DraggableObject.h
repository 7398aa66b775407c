#pragma once
// Keeps interface drags one at a time: the first element whose drag begins while no other drag is
// in progress raises the shared flag, and clears it when its drag ends.
#include "engine/core/engine.h"

namespace td {

class DraggableObject : public Behaviour {
 public:
  static inline bool isDragging = false;  // one drag at a time, for the whole run
  bool isThisDragging = false;

  // A touch that begins on the element starts its drag; the end of that touch ends it.
  void Update() override;
  void OnDisable() override { EndDrag(); }
  void OnDestroy() override { EndDrag(); }

  void BeginDrag();
  void EndDrag();

  TD_REFLECT(DraggableObject)

 private:
  bool TouchIsOnElement(const Vec3& world, Vec2 screen) const;
};

}  // namespace td
