#include "game/board/BoardCell.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/match/SceneNames.h"

namespace td {

void BoardCell::Update() {
  Tower.clear();
  for (Object* t : FindGameObjectsWithTag(tags::Tower)) Tower.push_back(t);
  if (engine().input().touchCount() > 0) return;
  Vec3 here = object().position();
  bool taken = false;
  for (const Ref<Object>& t : Tower) {
    Vec3 p = t->position();
    if (std::fabs(p.x - here.x) < 1.0f && std::fabs(p.y - here.y) < 1.0f) {
      taken = true;
      break;
    }
  }
  object().SetTag(taken ? takenTag_ : freeTag_);
}

TD_FIELDS_OF(BoardCell, Behaviour)
  TD_FIELD(Tower)
TD_FIELDS_END

TD_FIELDS_OF(DownSlot, BoardCell)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(Slot, BoardCell)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
