#include "game/towers/core/TowerParts.h"

#include "engine/core/reflect_define.h"

namespace td {

// The classes that derive from these list the fields in their own order.
TD_FIELDS_OF(TowerMover, Behaviour)
TD_FIELDS_END

TD_FIELDS_OF(TowerBonus, Behaviour)
TD_FIELDS_END

TD_FIELDS_OF(AttackModeTower, StandardTower)
TD_FIELDS_END

}  // namespace td
