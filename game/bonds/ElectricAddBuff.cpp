/*
 * The bond level is polled every frame, and isgetBuff turns it into single events: one item is
 * made when the level rises above 0, not one per frame.
 */
#include "game/bonds/ElectricAddBuff.h"

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

void ElectricAddBuff::Start() {
  buffslot = FindObject(names::BuffSlot);
  elecbond = GetComponent<Bond>();
}

void ElectricAddBuff::Update() {
  if (!elecbond) return;
  int level = elecbond->level;
  if (level > 0 && !isgetBuff) {
    isgetBuff = true;
    if (elecBuff)
      settedelecBuff = Instantiate(*elecBuff, object().position(), object().rotation(), buffslot.get());
  }
  if (level <= 0 && settedelecBuff) {
    Destroy(settedelecBuff.get());
    // Clearing the link and the flag together lets the next activation hand out a new item.
    settedelecBuff.Reset();
    isgetBuff = false;
  }
}

TD_FIELDS_OF(ElectricAddBuff, Behaviour)
  TD_FIELD(elecbond) TD_FIELD(isgetBuff) TD_FIELD(elecBuff) TD_FIELD(settedelecBuff)
  TD_FIELD(buffslot)
TD_FIELDS_END

}  // namespace td
