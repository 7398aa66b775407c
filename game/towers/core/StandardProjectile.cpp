/*
 * Steers a shot towards its target on every update and settles the hit when the trigger reports
 * that target. The tower hands over target, damage and its own record after creating the object.
 * Hit marks the object for destruction first, and both the flight and the contact handler stop at
 * that mark, so a shot lands at most once.
 */
#include "game/towers/core/StandardProjectile.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"

namespace td {

void StandardProjectile::Awake() {
  collider2d = GetComponent<Collider>();
  rb2d = GetComponent<Body>();
  addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  if (SoundOnCreate()) PlayHitEffects();
}

void StandardProjectile::SwitchContacts(bool on) {
  if (collider2d) collider2d->SetEnabled(on);
  if (rb2d) rb2d->simulated = on;
}

void StandardProjectile::Update() {
  if (object().pendingDestroy()) return;
  if (!target) {
    // Destruction is not immediate, so contacts go off first and the leftover shot touches
    // nothing.
    SwitchContacts(false);
    Destroy(&object());
    return;
  }
  SwitchContacts(true);
  Vec3 here = object().position();
  // The direction is worked out anew each frame, which is what makes the shot follow a moving
  // target.
  Vec3 dir = (target->position() - here).Normalized();
  // At the default speed of 10, a frame of 0.02 s moves it 0.2 units.
  object().SetPosition(here + dir * (FlightSpeed() * Time::deltaTime()));
}

void StandardProjectile::OnTriggerEnter(Collider& other) {
  // One hit per projectile, and only on the enemy it was fired at.
  if (object().pendingDestroy() || !target || &other.object() != target.get()) return;
  Hit(other.object());
}

void StandardProjectile::Hit(Object& enemy) {
  // This only marks the object; the steps below still use its position and components.
  Destroy(&object());
  if (iscrit) ShowCrit(enemy);
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    // The items go on before the damage, so their effects are already applied when the enemy takes
    // it.
    ApplyItems(enemy);
    Credit(DealDamage(*e));
  }
  if (!SoundOnCreate()) PlayHitEffects();
}

void StandardProjectile::ShowCrit(const Object& enemy) {
  if (critEffect) Instantiate(*critEffect, object().position() * 0.25f + enemy.position() * 0.75f, 0);
}

void StandardProjectile::ApplyItems(Object& enemy) {
  if (!addbufftoEnemy || !towerDefault) return;
  // The list is taken at the moment of the hit, so items the tower gained during the flight count
  // too.
  addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
  addbufftoEnemy->Addbuff(&enemy);
}

void StandardProjectile::Credit(float taken) {
  // The tower may be gone before its shot lands; the damage is then credited to nobody.
  if (!towerDefault) return;
  towerDefault->Totaldamage += taken;
  towerDefault->TotaldamageShow = towerDefault->Totaldamage;
}

void StandardProjectile::PlayHitEffects() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

TD_FIELDS_OF(StandardProjectile, Behaviour)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(target)
  TD_FIELD(hitSound) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(towerDefault) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
