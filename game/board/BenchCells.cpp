/*
 * Finds a bench cell by its free tag and swaps that tag.
 */
#include "game/board/BenchCells.h"

#include "game/match/SceneNames.h"

namespace td {

Object* TakeFreeBenchCell() {
  Object* cell = FindWithTag(tags::YesDownSlot);
  if (cell) cell->SetTag(tags::NoDownSlot);
  return cell;
}

}  // namespace td
