#include "game/bonds/BondBonus.h"

#include "engine/core/reflect_define.h"

namespace td {

void BondBonus::Start() {
  FindLinks();
  StartRoutine(CheckBondlevel());
}

void BondBonus::FindLinks() {
  if (Bond* b = FindBond(*this, BondObjectName())) BondField() = b;
  if (auto* d = GetComponent<TowerDefault>()) towerDefault = d;
}

int BondBonus::BondLevel() {
  Ref<Bond>& b = BondField();
  return b ? b->level : -1;
}

void BondBonus::ApplyOnce() {
  if (BondField() && towerDefault) ApplyLevel(BondField()->level);
}

Routine BondBonus::CheckBondlevel() {
  // Runs as long as the tower lives; the first pass happens at once.
  for (;;) {
    ApplyOnce();
    co_await Wait(0.5);
  }
}

TD_FIELDS_OF(BondBonus, TowerBonus)
  TD_FIELD(towerDefault)
TD_FIELDS_END

}  // namespace td
