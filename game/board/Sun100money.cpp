/*
 * Tries both grants independently on every update, so money that jumps past both thresholds can
 * give both pieces at once, bench cells permitting.
 */
#include "game/board/Sun100money.h"

#include "engine/core/reflect_define.h"
#include "game/board/BenchCells.h"

namespace td {

void Sun100money::Start() {
  CanSetSun2 = true;
  CanSetSun3 = true;
}

void Sun100money::Update() {
  Grant(kSun2Money, towerPrefab2, CanSetSun2);
  Grant(kSun3Money, towerPrefab3, CanSetSun3);
}

void Sun100money::Grant(int moneyNeeded, const Ref<Object>& prefab, bool& pending) {
  if (!pending || !gameData || gameData->Money < moneyNeeded || !prefab) return;
  Object* cell = TakeFreeBenchCell();
  // The flag stays set, so the grant is tried again, but the money must still suffice then.
  if (!cell) return;
  YesDownSlot = cell;
  Instantiate(*prefab, cell->position(), 0);
  pending = false;
}

TD_FIELDS_OF(Sun100money, Behaviour)
  TD_FIELD(gameData) TD_FIELD(YesDownSlot) TD_FIELD(towerPrefab2) TD_FIELD(towerPrefab3)
  TD_FIELD(CanSetSun2) TD_FIELD(CanSetSun3)
TD_FIELDS_END

}  // namespace td
