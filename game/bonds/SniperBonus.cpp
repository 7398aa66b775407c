/*
 * Turns the distance between this object and its target into a damage bonus, refreshed on each
 * update that has a target.
 */
#include "game/bonds/SniperBonus.h"

#include <cmath>

#include "engine/core/reflect_define.h"

namespace td {

void SniperBonus::Start() { FindLinks(); }

void SniperBonus::Update() {
  if (target) ApplyOnce();
}

void SniperBonus::ApplyLevel(int level) {
  static const float kPerUnit[] = {0, 0.05f, 0.1f, 0.17f};
  const float* row = RowFor(kPerUnit, level);
  if (!row || !target) return;
  Vec3 a = object().position(), b = target->position();
  // Only x and y count: offsets of 3 and 4 give 5, so level 2 adds 0.5.
  float distance = std::hypot(b.x - a.x, b.y - a.y);
  towerDefault->SniperDamageAdd = distance * *row;
}

TD_FIELDS_OF(SniperBonus, BondBonus)
  TD_INHERIT TD_FIELD(Sniper) TD_FIELD(BondSpeedAdd) TD_FIELD(target)
TD_FIELDS_END

}  // namespace td
