/*
 * Adds scale * Rate to all three axes twenty times, pausing 0.01 after each; scale 2 with Rate 0.1
 * grows the object by 4 in all.
 */
#include "game/presentation/ChangeScale.h"

#include "engine/core/reflect_define.h"

namespace td {

void ChangeScale::Start() { StartRoutine(Grow()); }

Routine ChangeScale::Grow() {
  for (int step = 0; step < 20; ++step) {
    float add = scale * Rate;
    object().localScale += Vec3{add, add, add};
    co_await Wait(0.01);
  }
  Destroy(&object());
}

TD_FIELDS_OF(ChangeScale, Behaviour)
  TD_FIELD(scale) TD_FIELD(Rate)
TD_FIELDS_END

}  // namespace td
