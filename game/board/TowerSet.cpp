#include "game/board/TowerSet.h"

namespace td {

void TowerSet::Start() { _towerDrag = object().GetComponentInParent<TowerDragHandler>(); }

void TowerSet::Update() {
  if (!_towerDrag || _towerDrag->isOK) return;
  Object* cell = FindWithTag("YesDownSlot");
  if (!cell) return;
  YesDownSlot = cell;
  object().SetPosition(cell->position());
}

}  // namespace td
