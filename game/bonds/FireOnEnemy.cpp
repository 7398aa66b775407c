#include "game/bonds/FireOnEnemy.h"

#include "engine/core/reflect_define.h"
#include "game/bonds/FireBonusTower.h"
#include "game/bonds/FireToEnemy.h"
#include "game/enemies/PathFollower.h"

namespace td {

void FireOnEnemy::Start() {
  enemy = GetComponent<Enemy>();
  if (PathFollower* path = GetComponent<PathFollower>()) path->isONFire = true;
  // The sum comes first so that the very first tick already deals it.
  StartRoutine(Refresh());
  StartRoutine(Tick());
}

void FireOnEnemy::OnDestroy() {
  if (PathFollower* path = GetComponent<PathFollower>()) path->isONFire = false;
}

Routine FireOnEnemy::Refresh() {
  for (;;) {
    totaldamage = 0;
    for (FireBonusTower* tower : engine().scene().FindObjectsOfType<FireBonusTower>()) totaldamage += tower->damage;
    co_await Wait(1);
  }
}

Routine FireOnEnemy::Tick() {
  for (;;) {
    // True damage: no defence applies and no tower counts it as its own.
    if (enemy) enemy->TakeDamage(totaldamage, 3);
    co_await Wait(1);
  }
}

TD_FIELDS_OF(FireOnEnemy, Behaviour)
  TD_FIELD(totaldamage) TD_FIELD(enemy) TD_FIELD(fire)
TD_FIELDS_END

}  // namespace td
