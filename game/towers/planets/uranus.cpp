/*
 * Works out the damage of one hit, plain or skill, and lists the fields of both classes for
 * reflection.
 */
#include "game/towers/planets/uranus.h"

#include "engine/core/reflect_define.h"

namespace td {

float UranusProjectile::DealDamage(Enemy& enemy) {
  float amount = damage;
  // At 50 damage, a skill hit on 1000 maximum health deals 80; with no enemyDefault it stays at
  // 50.
  if (isSkill && enemy.enemyDefault) amount = enemy.enemyDefault->maxHealth * 0.03f + damage;
  float ignore = towerDefault ? towerDefault->BigkillerIgnoreRate : 0.f;
  return enemy.ignoreDefenceTakeDamage(amount, damageType, ignore);
}

TD_FIELDS_OF(UranusTower, StandardTower)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(UranusProjectile, StandardProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(hitSound) TD_FIELD(isSkill) TD_FIELD(iscrit) TD_FIELD(critEffect)
  TD_FIELD(towerDefault) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
