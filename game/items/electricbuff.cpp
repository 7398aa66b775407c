/*
 * Keeps one endless routine that adds up the shares of the ElectricBonus components in the scene
 * and writes the sums to the wearing tower. The towerDefault reference is the switch: elecBuffDrag
 * sets it, and DeleteelecBuff zeroes the tower's values and clears it.
 */
#include "game/items/electricbuff.h"

#include "engine/core/reflect_define.h"
#include "game/bonds/ElectricBonus.h"

namespace td {

void electricbuff::OnEnable() {
  // A loop still running from an earlier activation is stopped first, so two never run side by
  // side.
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
  // Without this reset the next pass of Refresh would write the sums back onto the tower.
  towerDefault.Reset();
}

Routine electricbuff::Refresh() {
  for (;;) {
    // Each pass starts from 0; otherwise shares of 10 and 5 would give 15, then 30.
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

TD_FIELDS_OF(electricbuff, Behaviour)
  TD_FIELD(totaldamage) TD_FIELD(totalspeed) TD_FIELD(totalcrit) TD_FIELD(totalmagic)
  TD_FIELD(towerDefault) TD_METHOD(DeleteelecBuff)
TD_FIELDS_END

}  // namespace td
