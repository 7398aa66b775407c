#pragma once
// An auxiliary object inside a tower piece. While its tower is carried (not settled on a cell)
// it sits on a free bench cell; it stays there until the tower is next dropped on a cell.
#include "engine/core/engine.h"
#include "game/board/TowerDragHandler.h"

namespace td {

class TowerSet : public Behaviour {
 public:
  Ref<TowerDragHandler> _towerDrag;
  Ref<Object> YesDownSlot;  // the free bench cell found last

  void Start() override;
  void Update() override;

  TD_REFLECT(TowerSet)
};

}  // namespace td
