#include "game/towers/planets/uranus.h"

namespace td {

float UranusProjectile::DealDamage(Enemy& enemy) {
  float amount = damage;
  if (isSkill && enemy.enemyDefault) amount = enemy.enemyDefault->maxHealth * 0.03f + damage;
  float ignore = towerDefault ? towerDefault->BigkillerIgnoreRate : 0.f;
  return enemy.ignoreDefenceTakeDamage(amount, damageType, ignore);
}

}  // namespace td
