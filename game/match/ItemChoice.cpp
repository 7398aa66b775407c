/*
 * Registers the abstract item offer for reflection; it has no fields.
 */
#include "game/match/ItemChoice.h"

#include "engine/core/reflect_define.h"

namespace td {

TD_FIELDS_OF(ItemChoice, Behaviour)
TD_FIELDS_END

}  // namespace td
