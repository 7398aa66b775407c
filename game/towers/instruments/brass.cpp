#include "game/towers/instruments/brass.h"

#include "engine/core/reflect_define.h"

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

TD_FIELDS_OF(BrassTower, StandardTower)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(BrassProjectile, StandardProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(hitSound) TD_FIELD(isSkill) TD_FIELD(iscrit) TD_FIELD(critEffect)
  TD_FIELD(towerDefault) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
