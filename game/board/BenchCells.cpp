#include "game/board/BenchCells.h"

namespace td {

Object* TakeFreeBenchCell() {
  Object* cell = FindWithTag("YesDownSlot");
  if (cell) cell->SetTag("NoDownSlot");
  return cell;
}

}  // namespace td
