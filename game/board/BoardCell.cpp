#include "game/board/BoardCell.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {

// The towers and where they stand, as every cell of the frame sees them: read once for the
// twenty-odd cells, again only when the tag lists change. Towers move only under a finger, when
// the cells keep their tags anyway, or when they are made or go.
struct TowerSnapshot {
  const Scene* scene = nullptr;
  uint64_t frame = ~uint64_t{0};
  uint64_t version = ~uint64_t{0};
  std::vector<Ref<Object>> towers;
  std::vector<Vec3> at;
};

const TowerSnapshot& Towers(Engine& engine, bool fresh) {
  static TowerSnapshot snap;
  const Scene& scene = engine.scene();
  if (fresh || snap.scene != &scene || snap.frame != engine.frame() || snap.version != scene.queryVersion()) {
    snap.scene = &scene;
    snap.frame = engine.frame();
    snap.version = scene.queryVersion();
    snap.towers.clear();
    snap.at.clear();
    scene.ForEachWithTag(tags::Tower, [](Object& t) {
      snap.towers.push_back(&t);
      snap.at.push_back(t.position());
    });
  }
  return snap;
}

}  // namespace

void BoardCell::Update() {
  const TowerSnapshot& snap = Towers(engine(), false);
  Tower = snap.towers;
  if (engine().input().touchCount() > 0) return;
  TagBy(snap.at);
}

void BoardCell::Retag() {
  // After a drop: positions of this very moment.
  const TowerSnapshot& snap = Towers(engine(), true);
  Tower = snap.towers;
  TagBy(snap.at);
}

void BoardCell::TagBy(const std::vector<Vec3>& towers) {
  const Vec3 here = object().position();
  bool taken = false;
  for (const Vec3& p : towers)
    if (std::fabs(p.x - here.x) < 1.0f && std::fabs(p.y - here.y) < 1.0f) {
      taken = true;
      break;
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
