/*
 * Fires shots that burst on impact, a full bar turning the next one into a stunning shot. Attack
 * charges the bar and marks the shot; on impact HitEnemy deals the direct hit, then goes through
 * the enemies around it for items, stun and burst damage. The stun's length comes from ownerTower,
 * which Initialize records, so without a Jupiter tower as owner a shot bursts but does not stun.
 */
#include "game/towers/planets/jupiter.h"

#include "engine/core/reflect_define.h"
#include "game/towers/core/EnemiesAround.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/match/SceneNames.h"

namespace td {

TimedProjectile* JupiterTower::Active() const { return activeProjectile.get(); }

void JupiterTower::Attack() {
  if (!currentTarget || !Default) return;
  TimedProjectile* made = Launch(projectilePrefab, Default->damage);
  if (!made) return;
  // The cast is unchecked, so projectilePrefab has to hold a JupiterProjectile.
  auto* shot = static_cast<JupiterProjectile*>(made);
  activeProjectile = shot;
  addbufftoEnemy = shot->addbufftoEnemy;
  Send(*shot);
  // The shot that leaves with a full bar is the stunning one.
  if (Default->CD < Default->MAXCD) {
    // With MAXCD 100 and attackCDAdd 25, four shots fill an empty bar and the fifth stuns and
    // empties it, provided nothing else changes CD. A failed launch has returned earlier and
    // charges nothing.
    Default->CD += Default->attackCDAdd;
    shot->isskill = false;
  } else {
    shot->isskill = true;
    Default->CD = 0;
  }
}

void JupiterProjectile::Awake() {
  TimedProjectile::Awake();
  WorldspaceCanvas = FindObject(names::WorldspaceCanvas);
  if (dizzydebuffobj) dizzyDebuff = dizzydebuffobj.component();
}

void JupiterProjectile::Initialize(TimedTower& tower, float projectileDamage, int damagetype) {
  TimedProjectile::Initialize(tower, projectileDamage, damagetype);
  ownerTower = tower.object().GetComponent<JupiterTower>();
}

void JupiterProjectile::Adddizzybuff(Object& enemy) {
  if (!dizzyDebuff || !ownerTower) return;
  // The lookup in Awake may have found no canvas, so it is repeated here.
  if (!WorldspaceCanvas) WorldspaceCanvas = FindObject(names::WorldspaceCanvas);
  EnemyDebuff* stun =
      AttachDebuff(*dizzyDebuff, enemy, dizzyDebuff->BuffUIPrefab.get(), WorldspaceCanvas.get(), uiposition);
  // A share of 0.5 stretches a dizzyduration of 2 to 3; without a tower record the plain duration
  // holds.
  const float controller = towerDefault ? towerDefault->ControllerTimeAdd : 0.f;
  // Set before its first frame, where its end time is taken from it.
  if (stun) stun->duration = ownerTower->dizzyduration * (controller + 1);
}

void JupiterProjectile::HitEnemy(Object&, Enemy& e) {
  Credit(DealDamage(e));
  const float burst = towerDefault ? towerDefault->PsySkilldamage : 0.f;
  // The struck enemy gets the burst as well when it lies inside the radius: with a direct hit of
  // 100 and a burst of 60 it faces 160 before defences, a neighbour 60. A crit does not raise the
  // burst, though its effect is shown on each enemy.
  for (Object* o : EnemiesAround(object().position(), radius)) {
    Enemy* hit = o->GetComponent<Enemy>();
    if (!hit) continue;
    ApplyItems(*o);
    if (isskill) Adddizzybuff(*o);
    Credit(hit->TakeDamage(burst, projdamagetype));
    if (iscrit && critEffect) Instantiate(*critEffect, o->position(), 0);
  }
}

double JupiterTower::SustainedRate() const {
  // Falls back to a lookup when Default is not set; with no record at all the share is 0 and the
  // base rate stays unchanged.
  const TowerDefault* d = Default ? Default.get() : GetComponent<TowerDefault>();
  const double skillShare = d ? d->SkilldamageRate / 100.0 : 0;
  // A rate of 50 is a share of 0.5; were kBurstCrowd 2, the base rate would double.
  return TimedTower::SustainedRate() * (1 + kBurstCrowd * skillShare);
}

TD_FIELDS_OF(JupiterTower, TimedTower)
  TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(projectilePrefab) TD_FIELD(projectileSpawnPoint)
  TD_FIELD(hideProjectile) TD_FIELD(dizzyduration) TD_FIELD(attackTimer) TD_FIELD(currentTarget)
  TD_FIELD(activeProjectile) TD_FIELD(rotationSpeed) TD_FIELD(smoothRotation) TD_FIELD(_towerDrag)
  TD_FIELD(canchangetarget) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

TD_FIELDS_OF(JupiterProjectile, TimedProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(lifeTime) TD_FIELD(destroyOnHit) TD_FIELD(returnToTower)
  TD_FIELD(projdamagetype) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(hitEffect) TD_FIELD(hitSound)
  TD_FIELD(WorldspaceCanvas) TD_FIELD(uiposition) TD_FIELD(target) TD_FIELD(ownerTower) TD_FIELD(returnPosition)
  TD_FIELD(isActive) TD_FIELD(spriteRenderer) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(hasHit) TD_FIELD(radius)
  TD_FIELD(addbufftoEnemy) TD_FIELD(isskill) TD_FIELD(dizzydebuffobj) TD_FIELD(dizzyDebuff)
TD_FIELDS_END

}  // namespace td
