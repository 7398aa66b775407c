#include "game/items/electricbuff.h"

#include "game/bonds/ElectricBonus.h"

namespace td {

void electricbuff::OnEnable() {
  if (IsRoutineRunning(attackCoroutine)) StopRoutine(attackCoroutine);
  attackCoroutine = StartRoutine(Refresh());
}

void electricbuff::OnDestroy() { DeleteelecBuff(); }

void electricbuff::DeleteelecBuff() {
  if (towerDefault) {
    towerDefault->elecdamage = 0;
    towerDefault->elecspeed = 0;
    towerDefault->eleccrit = 0;
    towerDefault->elecmagic = 0;
  }
  towerDefault.Reset();
}

Routine electricbuff::Refresh() {
  for (;;) {
    totaldamage = totalspeed = totalcrit = totalmagic = 0;
    for (ElectricBonus* share : engine().scene().FindObjectsOfType<ElectricBonus>()) {
      totaldamage += share->elcdamage;
      totalspeed += share->elcspeeed;
      totalcrit += share->elccrit;
      totalmagic += share->elcmagic;
    }
    // Sums run in storage too; only a worn item hands them over.
    if (towerDefault) {
      towerDefault->elecdamage = totaldamage;
      towerDefault->elecspeed = totalspeed;
      towerDefault->eleccrit = totalcrit;
      towerDefault->elecmagic = totalmagic;
    }
    co_await Wait(1);
  }
}

}  // namespace td
