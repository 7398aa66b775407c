/*
 * Runs a tower's attack from a frame timer and flies the projectile it fires. Each running frame
 * chooses a target, faces it and, when the timer is due, calls Attack, for which a kind has Launch
 * to make a projectile and Send to fire it. From then on the projectile steers itself, and its
 * trigger events end in TryHit, which destroys it and leaves the damage to HitEnemy. Launch has to
 * come before Send, because it may hide the projectile, and Hide clears the target and the active
 * flag that Send sets.
 */
#include "game/towers/core/TimedTower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect_define.h"
#include "engine/physics/physics.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {
// The signed turn from `from` to `to` along the shorter way, in (-180, 180].
float ShortestTurn(float from, float to) {
  // fmod keeps the sign of the difference and leaves less than a full turn, so one correction is
  // enough: from 170 to -170 gives -340, which becomes 20.
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
}  // namespace

// ---- the tower ---------------------------------------------------------------------------

void TimedTower::Awake() {
  // Each link is overwritten only when its component is found, so the second pass from Start fills
  // gaps without emptying links already set.
  if (auto* d = GetComponent<TowerDefault>()) Default = d;
  if (auto drag = object().GetComponentRef<TowerDragHandler>(); drag.handle()) _towerDrag = drag;
  if (auto b = object().GetComponentRef<SolorSystemBonus>(); b.handle()) bonus = b;
}

void TimedTower::Start() {
  // A record or a bonus added after the tower (towers built in code) is taken now.
  if (!Default || !_towerDrag.handle() || !bonus.handle()) Awake();
}

double TimedTower::SustainedRate() const {
  // Before its first frame the tower has not taken its record yet.
  const TowerDefault* d = Default ? Default.get() : GetComponent<TowerDefault>();
  return d ? d->BasicattackSpeed : 0;
}

bool TimedTower::Suspended() const {
  // A tower without its record counts as suspended, which lets the rest of Update read Default
  // unchecked.
  if (!Default) return true;
  return Default->isDown || (Default->gameData && Default->gameData->isclock) || Default->beBan;
}

void TimedTower::Update() {
  BeforeFrameStep();
  if (Suspended()) return;
  attackTimer += float(Time::deltaTime());
  SetTarget(FindNearestToEndTarget());
  if (currentTarget) {
    FaceTarget();
    // A rate of zero or less never comes due.
    if (Default->attackSpeed > 0 && attackTimer >= 1 / Default->attackSpeed) {
      Attack();
      // Back to zero, not down by one interval: at a rate of 2, three seconds of waiting earn one
      // shot, and the next is due half a second later.
      attackTimer = 0;
    }
  } else if (hideProjectile) {
    // SetTarget has just shown the kept projectile, so hiding has to come after it to last.
    HideShots();
  }
}

void TimedTower::HideShots() {
  if (TimedProjectile* p = Active()) p->Hide();
}

Object* TimedTower::FindNearestToEndTarget() const {
  if (!Default) return nullptr;
  return NearestToEndEnemy(object().position(), Default->attackRange);
}

void TimedTower::SetTarget(Object* newTarget) {
  currentTarget = newTarget;
  if (TimedProjectile* p = Active()) p->Show();
}

void TimedTower::FaceTarget() {
  if (!currentTarget) return;
  Vec3 here = object().position(), there = currentTarget->position();
  Vec3 v = Vec3{there.x - here.x, there.y - here.y, 0}.Normalized();
  const float goal = std::atan2(v.y, v.x) * kRadToDeg - 90;
  if (!smoothRotation) {
    object().SetRotation(goal);
    return;
  }
  const float now = object().rotation();
  // At a rotationSpeed of 10 a frame of 0.02 s makes 0.2 of the remaining turn, so 90 degrees
  // shrink by 18, then by 14.4. The cap at 1 keeps a long frame from turning past the goal.
  const float share = std::min(1.f, rotationSpeed * float(Time::deltaTime()));
  float next = now + ShortestTurn(now, goal) * share;
  if (next > 180) next -= 360;
  if (next <= -180) next += 360;
  object().SetRotation(next);
}

TimedProjectile* TimedTower::Launch(const Ref<Object>& tmpl, float base, bool rollCrit) {
  if (!tmpl || !Default) return nullptr;
  const Vec3 at = projectileSpawnPoint ? projectileSpawnPoint->position() : object().position();
  // FaceTarget takes 90 degrees off for the tower's upright art; adding them back gives the
  // projectile the plain angle of the shot.
  Object* o = Instantiate(*tmpl, at, object().rotation() + 90);
  auto* p = o ? o->GetComponent<TimedProjectile>() : nullptr;
  if (!p) return nullptr;
  // The crit is settled when the projectile is made, not when it is fired or hits.
  CritResult r = rollCrit ? RollCrit(*Default, base) : CritResult{base, false};
  p->iscrit = r.crit;
  p->Initialize(*this, r.value, Default->damageType);
  if (hideProjectile) p->Hide();
  return p;
}

void TimedTower::Send(TimedProjectile& p) {
  p.target = currentTarget;
  p.hasHit = false;
  p.Fire();
  Default->AttackCount += 1;
}

// ---- the projectile ----------------------------------------------------------------------

void TimedProjectile::Awake() {
  StandardProjectile::Awake();
  spriteRenderer = GetComponent<SpriteRenderer>();
}

void TimedProjectile::Initialize(TimedTower& tower, float projectileDamage, int damagetype) {
  towerDefault = tower.Default;
  damage = projectileDamage;
  projdamagetype = damagetype;
  returnPosition = tower.projectileSpawnPoint ? tower.projectileSpawnPoint->position() : tower.object().position();
}

void TimedProjectile::Fire() {
  isActive = true;
  hasHit = false;
  Show();
  // Every firing starts a fresh lifetime.
  CancelInvoke("DestroyProjectile");
  Invoke("DestroyProjectile", [this] { DestroyProjectile(); }, lifeTime);
}

void TimedProjectile::Show() {
  if (spriteRenderer) spriteRenderer->SetEnabled(true);
  SwitchContacts(true);
}

void TimedProjectile::Hide() {
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  SwitchContacts(false);
  // A later Show brings back the picture and the contacts but not the flight; that takes Fire.
  target = nullptr;
  isActive = false;
}

void TimedProjectile::DestroyProjectile() {
  isActive = false;
  Destroy(&object());
}

void TimedProjectile::Update() {
  if (!isActive || hasHit || object().pendingDestroy()) return;
  if (!target) {
    DestroyProjectile();
    return;
  }
  Vec3 here = object().position();
  Vec3 dir = (target->position() - here).Normalized();
  object().SetPosition(here + dir * (speed * float(Time::deltaTime())));
  // With no direction in the plane atan2 would give 0 and snap the picture to the right, so the
  // rotation is kept.
  if (FacesFlight() && (dir.x != 0 || dir.y != 0)) object().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
}

void TimedProjectile::OnTriggerEnter(Collider& other) { TryHit(other); }
void TimedProjectile::OnTriggerStay(Collider& other) { TryHit(other); }

void TimedProjectile::TryHit(Collider& other) {
  if (!isActive || hasHit || object().pendingDestroy() || !target || &other.object() != target.get()) return;
  // Set before the effects run, so that an enter and a stay event for the same contact make one
  // hit.
  hasHit = true;
  Object& enemy = other.object();
  if (iscrit && CritAtHitPoint()) ShowCrit(enemy);
  // Flight ends before the damage is dealt. The calls below still use the object, so they rely on
  // Destroy not removing it at once.
  DestroyProjectile();
  if (Enemy* e = enemy.GetComponent<Enemy>()) HitEnemy(enemy, *e);
  PlayHitEffects();
}

void TimedProjectile::PlayHitEffects() {
  if (hitEffect) Instantiate(*hitEffect, object().position(), 0);
  StandardProjectile::PlayHitEffects();
}

TD_FIELDS_OF(TimedTower, Behaviour)
  TD_FIELD(Default) TD_FIELD(enemyLayer) TD_FIELD(bonus) TD_FIELD(projectileSpawnPoint)
  TD_FIELD(hideProjectile) TD_FIELD(attackTimer) TD_FIELD(currentTarget) TD_FIELD(rotationSpeed)
  TD_FIELD(smoothRotation) TD_FIELD(_towerDrag) TD_FIELD(canchangetarget)
TD_FIELDS_END

TD_FIELDS_OF(TimedProjectile, StandardProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(lifeTime) TD_FIELD(destroyOnHit) TD_FIELD(returnToTower)
  TD_FIELD(projdamagetype) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(hitEffect) TD_FIELD(hitSound)
  TD_FIELD(target) TD_FIELD(returnPosition) TD_FIELD(isActive) TD_FIELD(spriteRenderer) TD_FIELD(collider2d)
  TD_FIELD(rb2d) TD_FIELD(hasHit) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
