/*
 * Supplies the reflection entry of the record base, which adds no fields.
 */
#include "game/presentation/UnitRecord.h"

#include "engine/core/reflect_define.h"

namespace td {

TD_FIELDS_OF(UnitRecord, Behaviour)
TD_FIELDS_END

}  // namespace td
