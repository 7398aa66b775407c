#include "game/board/BoardCell.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/match/SceneNames.h"

namespace td {

void BoardCell::Update() {
  Tower.clear();
  engine().scene().ForEachWithTag(tags::Tower, [this](Object& t) { Tower.push_back(&t); });
  if (engine().input().touchCount() > 0) return;
  TagBy(Tower);
}

void BoardCell::Retag() {
  Tower.clear();
  engine().scene().ForEachWithTag(tags::Tower, [this](Object& t) { Tower.push_back(&t); });
  TagBy(Tower);
}

void BoardCell::TagBy(const std::vector<Ref<Object>>& towers) {
  const Vec3 here = object().position();
  bool taken = false;
  for (const Ref<Object>& t : towers) {
    const Vec3 p = t->position();
    if (std::fabs(p.x - here.x) < 1.0f && std::fabs(p.y - here.y) < 1.0f) {
      taken = true;
      break;
    }
  }
  object().SetTag(taken ? takenTag_ : freeTag_);
}

void BoardCell::RetagAll(Scene& scene) {
  // Collected first: re-tagging moves cells between the tag lists being read.
  std::vector<BoardCell*> cells;
  for (const char* tag : {tags::YesSlot, tags::NoSlot, tags::YesDownSlot, tags::NoDownSlot})
    scene.ForEachWithTag(tag, [&](Object& o) {
      if (auto* cell = o.GetComponent<BoardCell>()) cells.push_back(cell);
    });
  for (BoardCell* cell : cells) cell->Retag();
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
