#include "game/board/BoardParts.h"

#include "engine/core/reflect_define.h"

namespace td {

// The classes that derive from these list the fields in their own order.
TD_FIELDS_OF(BoardRecount, Behaviour)
TD_FIELDS_END

TD_FIELDS_OF(TowerItem, Behaviour)
TD_FIELDS_END

}  // namespace td
