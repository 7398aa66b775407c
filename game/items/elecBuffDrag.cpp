#include "game/items/elecBuffDrag.h"

#include "game/bonds/ElectricBonus.h"

namespace td {

void elecBuffDrag::Start() {
  EquipItemDrag::Start();
  if (!Buff1) Buff1 = GetComponent<electricbuff>();
}

bool elecBuffDrag::fits(const Object& tower) const { return tower.GetComponent<ElectricBonus>() != nullptr; }

void elecBuffDrag::SetBuff() {
  if (isSetbuff) return;
  EquipItemDrag::SetBuff();
  if (isSetbuff && Buff1) Buff1->towerDefault = TowerBuff;
}

void elecBuffDrag::Deletebuff() {
  EquipItemDrag::Deletebuff();
  if (Buff1) Buff1->DeleteelecBuff();
}

}  // namespace td
