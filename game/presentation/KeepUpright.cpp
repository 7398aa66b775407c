/*
 * Sets its object's rotation back to zero in the late update, writing only when it differs.
 */
#include "game/presentation/KeepUpright.h"

#include "engine/core/reflect_define.h"

namespace td {

void KeepUpright::LateUpdate() {
  if (object().rotation() != 0) object().SetRotation(0);
}

TD_FIELDS_OF(KeepUpright, Behaviour)
TD_FIELDS_END

}  // namespace td
