#include "game/towers/instruments/brass.h"

namespace td {

void BrassProjectile::Hit(Object& enemy) {
  amount_ = damage;
  if (isSkill)
    if (auto* stats = enemy.GetComponent<EnemyDefault>())
      // An enemy without health to speak of gets no bonus rather than a division by zero.
      if (stats->maxHealth > 0) amount_ = damage + damage * (1 - stats->currentHealth / stats->maxHealth);
  StandardProjectile::Hit(enemy);
}

float BrassProjectile::DealDamage(Enemy& enemy) { return enemy.TakeDamage(amount_, damageType); }

}  // namespace td
