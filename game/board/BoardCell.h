#pragma once
// Board and bench cells keep their free / taken tag in step with where the towers stand. While a
// finger touches the screen the tags stay as they are, so a tower being dragged off its cell keeps
// that cell taken until the touch ends; a drop re-tags every cell at once, so the next drag, even
// one that begins on the very next frame, sees the cell it landed on taken.
#include <vector>

#include "engine/core/engine.h"
#include "game/match/SceneNames.h"

namespace td {

class BoardCell : public Behaviour {
 public:
  std::vector<Ref<Object>> Tower;  // the towers found this frame

  void Update() override;
  // Free or taken by where the towers stand now.
  void Retag();
  // Every board and bench cell of the scene, now (after a drop).
  static void RetagAll(Scene& scene);

  TD_REFLECT(BoardCell)

 protected:
  BoardCell(const char* freeTag, const char* takenTag) : freeTag_(freeTag), takenTag_(takenTag) {}

 private:
  void TagBy(const std::vector<Vec3>& towers);
  const char* freeTag_;
  const char* takenTag_;
};

// A bench cell: "YesDownSlot" while free, "NoDownSlot" while taken.
class DownSlot : public BoardCell {
 public:
  DownSlot() : BoardCell(tags::YesDownSlot, tags::NoDownSlot) {}
  TD_REFLECT(DownSlot)
};

// A board cell: "YesSlot" while free, "NoSlot" while taken.
class Slot : public BoardCell {
 public:
  Slot() : BoardCell(tags::YesSlot, tags::NoSlot) {}
  TD_REFLECT(Slot)
};

}  // namespace td
