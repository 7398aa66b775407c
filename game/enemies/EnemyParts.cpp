#include "engine/core/reflect_define.h"
#include "game/enemies/FighterRecord.h"
#include "game/enemies/TowerTarget.h"

namespace td {

// The classes that derive from these list the fields in their own order.
TD_FIELDS_OF(FighterRecord, UnitRecord)
TD_FIELDS_END

TD_FIELDS_OF(TowerTarget, Behaviour)
TD_FIELDS_END

}  // namespace td
