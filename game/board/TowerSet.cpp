/*
 * On each frame its tower is unsettled, this looks a free cell up again and moves there, so the
 * chosen cell can change during one drag.
 */
#include "game/board/TowerSet.h"

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

void TowerSet::Start() { _towerDrag = object().GetComponentInParent<TowerDragHandler>(); }

void TowerSet::Update() {
  if (!_towerDrag || _towerDrag->isOK) return;
  Object* cell = FindWithTag(tags::YesDownSlot);
  if (!cell) return;
  YesDownSlot = cell;
  object().SetPosition(cell->position());
}

TD_FIELDS_OF(TowerSet, Behaviour)
  TD_FIELD(_towerDrag) TD_FIELD(YesDownSlot)
TD_FIELDS_END

}  // namespace td
