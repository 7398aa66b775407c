/*
 * Fires a new projectile per attack while filling an energy bar that triggers a timed speed boost.
 * Attack adds to the bar or starts the Skill routine, and then shoots in either case. Skill and
 * OnDisable both finish through EndBoost, which uses isskill to undo the speed change once.
 */
#include "game/towers/shapes/triangle.h"

#include "engine/core/reflect_define.h"

namespace td {

TimedProjectile* TriangleTower::Active() const { return activeProjectile.get(); }

void TriangleTower::Attack() {
  if (!currentTarget || !Default) return;
  // The test comes before the addition, so the shot that fills the bar does not start the boost.
  // With MAXCD 100 and attackCDAdd 30, CD goes 30, 60, 90, 120 and the fifth shot starts it. CD
  // stays full during the boost, and isskill stops a second routine.
  if (Default->CD < Default->MAXCD) Default->CD += Default->attackCDAdd;
  else if (!isskill) StartRoutine(Skill());
  TimedProjectile* made = Launch(projectilePrefab, Default->damage);
  if (!made) return;
  activeProjectile = static_cast<TriangleTowerProjectile*>(made);
  Send(*made);
}

Routine TriangleTower::Skill() {
  isskill = true;
  // A MagicSkilldamage of 100 gives a factor of 2. It is stored so that EndBoost divides by the
  // same number even if the stat changes meanwhile.
  boost_ = 1 + Default->MagicSkilldamage / 100;
  Default->BasicattackSpeed *= boost_;
  if (skillSound) engine().audio().PlayClipAtPoint(skillSound, object().position());
  if (skillEffect) {
    boostEffect_ = Instantiate(*skillEffect, object().position(), 0, &object());
    Destroy(boostEffect_.get(), 3);
  }
  co_await Wait(3);
  EndBoost();
  Default->CD = 0;
}

void TriangleTower::EndBoost() {
  if (!isskill) return;
  if (Default) Default->BasicattackSpeed /= boost_;
  boost_ = 1;
  isskill = false;
}

void TriangleTower::OnDisable() {
  EndBoost();
  if (boostEffect_) Destroy(boostEffect_.get());
}

void TriangleTowerProjectile::Initialize(TimedTower& tower, float projectileDamage, int damagetype) {
  TimedProjectile::Initialize(tower, projectileDamage, damagetype);
  ownerTower = tower.object().GetComponent<TriangleTower>();
}

void TriangleTowerProjectile::HitEnemy(Object& enemy, Enemy& e) {
  Credit(DealDamage(e));
  ApplyItems(enemy);
}

TD_FIELDS_OF(TriangleTower, TimedTower)
  TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(projectilePrefab) TD_FIELD(projectileSpawnPoint)
  TD_FIELD(hideProjectile) TD_FIELD(iscrit) TD_FIELD(attackTimer) TD_FIELD(currentTarget) TD_FIELD(activeProjectile)
  TD_FIELD(rotationSpeed) TD_FIELD(smoothRotation) TD_FIELD(_towerDrag) TD_FIELD(canchangetarget) TD_FIELD(isskill)
  TD_FIELD(skillEffect) TD_FIELD(skillSound)
TD_FIELDS_END

TD_FIELDS_OF(TriangleTowerProjectile, TimedProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(lifeTime) TD_FIELD(destroyOnHit) TD_FIELD(returnToTower)
  TD_FIELD(projdamagetype) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(hitEffect) TD_FIELD(hitSound)
  TD_FIELD(target) TD_FIELD(ownerTower) TD_FIELD(returnPosition) TD_FIELD(isActive) TD_FIELD(spriteRenderer)
  TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(hasHit) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
