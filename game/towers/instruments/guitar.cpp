/*
 * Replaces the energy step and the attack of the standard tower with volleys. EnergyStep advances
 * the counters, then Attack starts Volley as a routine that reads status.
 */
#include "game/towers/instruments/guitar.h"

#include "engine/core/reflect_define.h"

namespace td {

void GuitarTower::Start() {
  StandardTower::Start();
  status = 0;
}

void GuitarTower::EnergyStep() {
  // With MAXCD at 5 the count runs 0 to 5 and returns to 0 on the sixth attack.
  Default->CD = Default->CD < Default->MAXCD ? Default->CD + 1 : 0;
  status = status < 6 ? status + 1 : 1;
  Attack();
}

void GuitarTower::Attack() { StartRoutine(Volley()); }

Routine GuitarTower::Volley() {
  if (!ProjPrefab || !Default) co_return;
  // The clock stop silences a volley already under way, as it holds the attack loop.
  for (int i = 0; i < status && target && !(Default->gameData && Default->gameData->isclock); ++i) {
    FireShot(ProjPrefab, Default->damage, Default->damageType, true);
    // Keeps the division valid at zero speed; a speed of 2 spaces shots 0.05 s apart.
    const float rate = Default->attackSpeed > 0 ? Default->attackSpeed : 1.f;
    co_await Wait(0.1 / rate);
    if (!Default) co_return;
  }
  Default->AttackCount += 1;
}

TD_FIELDS_OF(GuitarTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab) TD_FIELD(target)
  TD_FIELD(isAttacking) TD_FIELD(status)
TD_FIELDS_END

TD_FIELDS_OF(GuitarProjectile, StandardProjectile)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
