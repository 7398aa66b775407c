/*
 * Each pass sets the tower's fire damage rate from the bond level and recomputes its burn share.
 */
#include "game/bonds/FireBonusTower.h"

#include "engine/core/reflect_define.h"

namespace td {

void FireBonusTower::ApplyLevel(int level) {
  static constexpr float kRate[] = {0, 0.1f, 0.2f, 0.3f, 0.45f};
  TowerDefault& t = *towerDefault;
  if (const float* rate = RowFor(kRate, level)) t.FireDamageRate = *rate;
  // Damage 50 with range 3 gives 12, whatever the level.
  damage = t.damage * t.attackRange * 0.08f;
}

TD_FIELDS_OF(FireBonusTower, BondBonus)
  TD_INHERIT TD_FIELD(Fire) TD_FIELD(damage)
TD_FIELDS_END

}  // namespace td
