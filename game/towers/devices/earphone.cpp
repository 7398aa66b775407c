/*
 * Fires two kinds of homing bullet that share one class and are told apart by a flag the tower
 * writes after launch. Attack and Skill set isSkill on the bullet they get back, and Hit reads it
 * on impact to choose between one blow and two. Each blow goes through ignoreDefenceTakeDamage
 * with the tower's BigkillerIgnoreRate, and its result is handed to Credit.
 */
#include "game/towers/devices/earphone.h"

#include "engine/core/reflect_define.h"

namespace td {

void EarphoneTower::Start() {
  StandardTower::Start();
  towerDefault = Default;
}

void EarphoneTower::Attack() {
  if (!ProjPrefab || !Default) return;
  StandardProjectile* p = FireShot(ProjPrefab, Default->damage, Default->damageType, true);
  // Written for normal shots too, so the flag never depends on what the template holds.
  if (auto* bullet = p ? p->object().GetComponent<EarphoneProjectile>() : nullptr) bullet->isSkill = false;
  Default->AttackCount += 1;
}

void EarphoneTower::Skill() {
  if (!SkillProj || !Default) return;
  StandardProjectile* p = SkillShot(Default->damage, 1);
  if (auto* bullet = p ? p->object().GetComponent<EarphoneProjectile>() : nullptr) bullet->isSkill = true;
}

void EarphoneProjectile::Awake() {
  StandardProjectile::Awake();
  // Runs after the base Awake so that this link is the one that stays.
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void EarphoneProjectile::Hit(Object& enemy) {
  Destroy(&object());
  if (iscrit) ShowCrit(enemy);
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    const float ignore = towerDefault ? towerDefault->BigkillerIgnoreRate : 0.f;
    if (isSkill) {
      // The bullet's own damage was fixed at launch, while the second blow reads the record on
      // impact, so a stat change during the flight alters only the second.
      Credit(e->ignoreDefenceTakeDamage(damage, 1, ignore));
      // The tower's skill damage as it is now, as true damage and without a crit.
      if (towerDefault) Credit(e->ignoreDefenceTakeDamage(towerDefault->PsySkilldamage, 3, ignore));
      // Items come after both blows here, but before the blow of a normal shot.
      ApplyItems(enemy);
    } else {
      ApplyItems(enemy);
      // Physical whatever the bullet's damage type says.
      Credit(e->ignoreDefenceTakeDamage(damage, 1, ignore));
    }
  }
  PlayHitEffects();
}

TD_FIELDS_OF(EarphoneTower, StandardTower)
  TD_FIELD(towerDefault) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab) TD_FIELD(SkillProj)
  TD_FIELD(target) TD_FIELD(isAttacking)
TD_FIELDS_END

TD_FIELDS_OF(EarphoneProjectile, StandardProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(target)
  TD_FIELD(hitSound) TD_FIELD(isSkill) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(towerDefault)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
