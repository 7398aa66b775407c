/*
 * Runs a tower that reuses one projectile, and the ice slow which that projectile carries. Attack
 * launches a projectile when none is usable and then sends the held one, so a single object serves
 * many shots. On a hit, the projectile attaches the slow, applies the items and credits the damage
 * dealt. Awake has to find the debuff component first, since without it a hit adds no slow.
 */
#include "game/towers/shapes/round.h"

#include "engine/core/reflect_define.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/match/SceneNames.h"

namespace td {

void RoundTower::BeforeFrameStep() { Aa = !activeProjectile; }

TimedProjectile* RoundTower::Active() const { return activeProjectile.get(); }

void RoundTower::Attack() {
  if (!currentTarget || !Default) return;
  // A projectile used up this frame is gone by the next: the shot needs a new one.
  if (!activeProjectile || activeProjectile->object().pendingDestroy()) {
    // Cleared before launching, so a failed Launch leaves no reference to the dying projectile and
    // the next Attack tries again.
    activeProjectile = nullptr;
    TimedProjectile* made = Launch(projectilePrefab, Default->PsySkilldamage);
    if (!made) return;
    activeProjectile = static_cast<RoundTowerProjectile*>(made);
  }
  Send(*activeProjectile);
}

void RoundTowerProjectile::Awake() {
  TimedProjectile::Awake();
  WorldspaceCanvas = FindObject(names::WorldspaceCanvas);
  if (icedebuffobj) iceDebuff = icedebuffobj.component();
}

void RoundTowerProjectile::Initialize(TimedTower& tower, float projectileDamage, int damagetype) {
  TimedProjectile::Initialize(tower, projectileDamage, damagetype);
  // The parameter is the base type, so the concrete tower is looked up on its object.
  ownerTower = tower.object().GetComponent<RoundTower>();
}

void RoundTowerProjectile::AddIcebuff(Object& target) {
  if (!iceDebuff) return;
  // Awake may have run before the canvas could be found, so the lookup is repeated until it
  // succeeds.
  if (!WorldspaceCanvas) WorldspaceCanvas = FindObject(names::WorldspaceCanvas);
  EnemyDebuff* slow = AttachDebuff(*iceDebuff, target, iceDebuff->BuffUIPrefab.get(), WorldspaceCanvas.get());
  // Set before its first frame, where its end time is taken from it.
  if (slow) slow->duration = Iceduration;
}

void RoundTowerProjectile::HitEnemy(Object& enemy, Enemy& e) {
  AddIcebuff(enemy);
  ApplyItems(enemy);
  Credit(DealDamage(e));
}

TD_FIELDS_OF(RoundTower, TimedTower)
  TD_FIELD(Default) TD_FIELD(enemyLayer) TD_FIELD(bonus) TD_FIELD(realdamage) TD_FIELD(projectilePrefab)
  TD_FIELD(projectileSpawnPoint) TD_FIELD(hideProjectile) TD_FIELD(attackTimer) TD_FIELD(currentTarget)
  TD_FIELD(activeProjectile) TD_FIELD(Aa) TD_FIELD(rotationSpeed) TD_FIELD(smoothRotation)
  TD_FIELD(_towerDrag) TD_FIELD(canchangetarget)
TD_FIELDS_END

TD_FIELDS_OF(RoundTowerProjectile, TimedProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(lifeTime) TD_FIELD(destroyOnHit) TD_FIELD(returnToTower)
  TD_FIELD(projdamagetype) TD_FIELD(Iceduration) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(hitEffect)
  TD_FIELD(hitSound) TD_FIELD(target) TD_FIELD(ownerTower) TD_FIELD(returnPosition) TD_FIELD(isActive)
  TD_FIELD(spriteRenderer) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(hasHit) TD_FIELD(addbufftoEnemy)
  TD_FIELD(WorldspaceCanvas) TD_FIELD(icedebuffobj) TD_FIELD(iceDebuff)
TD_FIELDS_END

}  // namespace td
