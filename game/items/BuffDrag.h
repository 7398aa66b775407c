#pragma once
// The drag half of every item taken from an offer: dragged out of the item bar and dropped on a
// tower with room, it is worn there.
#include "game/items/Buff.h"
#include "game/items/ItemDrag.h"

namespace td {

class BuffDrag : public EquipItemDrag {
 public:
  TD_REFLECT(BuffDrag)
};

}  // namespace td
