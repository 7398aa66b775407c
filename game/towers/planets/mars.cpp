/*
 * Turns each timed attack into a plain shot that adds attackCDAdd to the energy or, once CD has
 * reached MAXCD, a skill shot that sets it back to zero. Both launch paths hand the shot its
 * target and clear hasHit before showing it, because the shots' Update reads these two to decide
 * whether to fly on or vanish. On a hit the damage goes through StrikeBurning, and what that
 * returns is passed to Credit. The shots reach the energy through towerDefault, which is how a
 * skill shot gives it back.
 */
#include "game/towers/planets/mars.h"

#include "engine/core/reflect_define.h"
#include "game/towers/core/EnemiesAround.h"
#include "game/bonds/FireOnEnemy.h"

namespace td {

namespace {
// One strike of `damage` on `e`, and a second of the Fire bond's share when `enemy` burns.
float StrikeBurning(Object& enemy, Enemy& e, float damage, int type, const TowerDefault* d) {
  float taken = e.TakeDamage(damage, type);
  // The share is worked out from the damage asked for, not from what the first blow returned: 100
  // at a rate of 0.2 adds a blow of 20. Without tower data the rate is 0.
  if (enemy.GetComponent<FireOnEnemy>()) taken += e.TakeDamage(damage * (d ? d->FireDamageRate : 0.f), type);
  return taken;
}
}  // namespace

// ---- the tower ---------------------------------------------------------------------------

TimedProjectile* MarsTower::Active() const { return activeProjectile.get(); }

void MarsTower::HideShots() {
  if (activeProjectile) activeProjectile->Hide();
  if (skillProjectile) skillProjectile->Hide();
}

void MarsTower::Attack() {
  if (!currentTarget || !Default) return;
  // The test comes before the gain, so the shot that fills the bar is still a plain one. With
  // MAXCD 100 and attackCDAdd 25, four plain shots leave at 0, 25, 50 and 75, and the fifth attack
  // is the skill.
  if (Default->CD < Default->MAXCD) {
    Shoot();
    Default->CD += Default->attackCDAdd;
  } else {
    Skill();
  }
}

void MarsTower::Shoot() {
  TimedProjectile* made = Launch(projectilePrefab, Default->damage);
  // A launch that yields nothing leaves activeProjectile and AttackCount as they were, though
  // Attack still adds the energy.
  if (!made) return;
  activeProjectile = static_cast<MarsTowerProjectile*>(made);
  // No lifetime: a plain shot flies until it hits or loses its target.
  made->target = currentTarget;
  made->hasHit = false;
  made->isActive = true;
  made->Show();
  Default->AttackCount += 1;
}

void MarsTower::Skill() {
  // Emptied before the launch, so a launch that yields nothing costs the energy too; the refund is
  // made by the flying shot itself, in MarsSkillProjectile::Update.
  Default->CD = 0;
  TimedProjectile* made = Launch(SkillPrefab, Default->PsySkilldamage, Default->CanSkillCrit);
  if (!made) return;
  skillProjectile = static_cast<MarsSkillProjectile*>(made);
  made->target = currentTarget;
  made->hasHit = false;
  made->isActive = true;
  made->Show();
}

// ---- the plain shot ----------------------------------------------------------------------

void MarsTowerProjectile::Initialize(TimedTower& tower, float projectileDamage, int damagetype) {
  TimedProjectile::Initialize(tower, projectileDamage, damagetype);
  ownerTower = tower.object().GetComponent<MarsTower>();
}

void MarsTowerProjectile::Update() {
  // The hasHit test keeps a shot that has already struck out of this branch, as its target may be
  // gone by then. The pendingDestroy test avoids ending the same shot twice.
  if (!hasHit && !target && !object().pendingDestroy()) {
    DestroyProjectile();
    return;
  }
  TimedProjectile::Update();
}

void MarsTowerProjectile::HitEnemy(Object& enemy, Enemy& e) {
  // Items go on before the blow, so whatever they change on the enemy is in place when
  // StrikeBurning looks for FireOnEnemy.
  ApplyItems(enemy);
  Credit(StrikeBurning(enemy, e, damage, projdamagetype, towerDefault.get()));
}

// ---- the skill shot ----------------------------------------------------------------------

void MarsSkillProjectile::Initialize(TimedTower& tower, float projectileDamage, int damagetype) {
  TimedProjectile::Initialize(tower, projectileDamage, damagetype);
  ownerTower = tower.object().GetComponent<MarsTower>();
}

void MarsSkillProjectile::Update() {
  if (hasHit || object().pendingDestroy()) return;
  if (!target) {
    DestroyProjectile();
    // Sets the full value instead of adding to it: a bar that plain shots have meanwhile brought
    // to 50 of 100 ends at 100, not 150.
    if (towerDefault) towerDefault->CD = towerDefault->MAXCD;
    return;
  }
  TimedProjectile::Update();
}

// The struck enemy is not used directly: the burst is centred on the shot, and each enemy found
// within the radius takes the full damage, not a split share.
void MarsSkillProjectile::HitEnemy(Object&, Enemy&) {
  for (Object* o : EnemiesAround(object().position(), radius)) {
    Enemy* e = o->GetComponent<Enemy>();
    if (!e) continue;
    ApplyItems(*o);
    Credit(StrikeBurning(*o, *e, damage, projdamagetype, towerDefault.get()));
  }
}

void MarsSkillProjectile::PlayHitEffects() {
  // The picture is an object of its own, so it lasts for its 0.2 delay whatever becomes of the
  // shot.
  if (hitEffect) Destroy(Instantiate(*hitEffect, object().position(), 0), 0.2);
  StandardProjectile::PlayHitEffects();
}

TD_FIELDS_OF(MarsTower, TimedTower)
  TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(projectilePrefab) TD_FIELD(SkillPrefab)
  TD_FIELD(projectileSpawnPoint) TD_FIELD(hideProjectile) TD_FIELD(attackTimer) TD_FIELD(currentTarget)
  TD_FIELD(activeProjectile) TD_FIELD(skillProjectile) TD_FIELD(rotationSpeed) TD_FIELD(smoothRotation)
  TD_FIELD(_towerDrag) TD_FIELD(canchangetarget)
TD_FIELDS_END

TD_FIELDS_OF(MarsTowerProjectile, TimedProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(lifeTime) TD_FIELD(destroyOnHit) TD_FIELD(returnToTower)
  TD_FIELD(projdamagetype) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(hitEffect) TD_FIELD(hitSound)
  TD_FIELD(target) TD_FIELD(ownerTower) TD_FIELD(returnPosition) TD_FIELD(isActive) TD_FIELD(spriteRenderer)
  TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(hasHit) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

TD_FIELDS_OF(MarsSkillProjectile, TimedProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(lifeTime) TD_FIELD(destroyOnHit) TD_FIELD(returnToTower)
  TD_FIELD(projdamagetype) TD_FIELD(critEffect) TD_FIELD(hitEffect) TD_FIELD(hitSound) TD_FIELD(target)
  TD_FIELD(ownerTower) TD_FIELD(returnPosition) TD_FIELD(spriteRenderer) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(hasHit) TD_FIELD(radius) TD_FIELD(addbufftoEnemy) TD_FIELD(iscrit)
TD_FIELDS_END

}  // namespace td
