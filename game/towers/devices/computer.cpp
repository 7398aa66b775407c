/*
 * Gives a tower a plain shot and a skill projectile that jumps from enemy to enemy. Skill creates
 * the projectile and hands it the target and damage; its Update flies toward currentTarget, and
 * Touch deals the hit, weakens the damage and chooses the next enemy. hitTargets records who was
 * struck, so the chain does not return to them. It ends when its hits are used up or no new enemy
 * is left, and each hit can leave a short CompuBoom flash.
 */
#include "game/towers/devices/computer.h"

#include <cmath>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "game/enemies/Enemy.h"
#include "game/match/SceneNames.h"

namespace td {

void ComputerTower::Attack() {
  if (!ProjPrefab || !Default) return;
  FireShot(ProjPrefab, Default->damage, 1, true);
  Default->AttackCount += 1;
}

void ComputerTower::Skill() {
  if (!SkillProj || !Default) return;
  Object* o = Instantiate(*SkillProj, object().position(), object().rotation());
  auto* chain = o->GetComponent<ComputerSkill>();
  if (!chain) return;
  // These fields must be set before the projectile's Start runs, because Start copies `damage`
  // into currentDamage, the value the hits use.
  chain->towerDefault = Default;
  chain->iscrit = false;
  chain->currentTarget = target;
  chain->damage = Default->MagicSkilldamage;
  if (Default->CanSkillCrit) {
    // Rolled once for the whole chain: every hit builds on this result, and the crit effect shows
    // at all of them or none.
    CritResult r = RollCrit(*Default, Default->MagicSkilldamage);
    chain->damage = r.value;
    chain->iscrit = r.crit;
  }
  chain->damageType = 2;
}

void ComputerSkill::Start() {
  currentDamage = damage;
  if (!addbufftoEnemy) addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  if (!collider2d) collider2d = GetComponent<Collider>();
  if (!rb2d) rb2d = GetComponent<Body>();
}

// Switches the collider and the body's simulation together, so the chain makes contacts only while
// it has a target to reach.
void ComputerSkill::SwitchContacts(bool on) {
  if (collider2d) collider2d->SetEnabled(on);
  if (rb2d) rb2d->simulated = on;
}

bool ComputerSkill::AlreadyHit(const Object& o) const {
  for (const Ref<Object>& h : hitTargets)
    if (h.get() == &o) return true;
  return false;
}

void ComputerSkill::Update() {
  if (object().pendingDestroy()) return;
  if (currentTarget) {
    SwitchContacts(true);
    Vec3 here = object().position();
    // The direction is taken anew every frame, so the chain follows a moving enemy. At speed 10 a
    // frame of 0.02 s moves it 0.2 units.
    Vec3 dir = (currentTarget->position() - here).Normalized();
    object().SetPosition(here + dir * (speed * Time::deltaTime()));
  }
  // Covers a target that vanished in flight as well as a chain launched without one. A replacement
  // found here is pursued from the next frame.
  if (!currentTarget) {
    FindNextTarget();
    if (!currentTarget) {
      SwitchContacts(false);
      Destroy(&object());
    }
  }
}

// Takes the nearest enemy not yet struck, with no limit on distance. At equal distance the first
// one visited stays, and with none left currentTarget becomes null.
void ComputerSkill::FindNextTarget() {
  Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const Vec3 here = object().position();
  engine().scene().ForEachWithTag(tags::Enemy, [&](Object& e) {
    if (e.pendingDestroy() || AlreadyHit(e)) return;
    float d = Distance2D(here, e.position());
    if (d < bestDistance) {
      best = &e;
      bestDistance = d;
    }
  });
  currentTarget = best;
}

void ComputerSkill::Touch(Object& other) {
  // Before its first frame the damage is not set yet; the contact is seen again next step.
  if (!started() || object().pendingDestroy()) return;
  bug = &other;
  // Only the enemy aimed at counts, so the chain passes through others on its way without hurting
  // them.
  if (!currentTarget || &other != currentTarget.get()) return;

  // Recorded before FindNextTarget runs below; otherwise the enemy just struck, being the nearest,
  // would be chosen again.
  hitTargets.push_back(&other);
  if (Enemy* e = other.GetComponent<Enemy>()) {
    if (addbufftoEnemy && towerDefault) {
      // The item effects are refreshed from the tower and applied before the damage lands.
      addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
      addbufftoEnemy->Addbuff(&other);
    }
    float taken = e->TakeDamage(currentDamage, damageType);
    if (towerDefault) {
      towerDefault->Totaldamage += taken;
      towerDefault->TotaldamageShow = towerDefault->Totaldamage;
    }
  }
  // The effect sits three quarters of the way from the projectile to the enemy: with them at x 0
  // and x 4 it appears at 3.
  if (iscrit && critEffect) Instantiate(*critEffect, object().position() * 0.25f + other.position() * 0.75f, 0);
  if (ComputerButtonBOOM) {
    Object* flash = Instantiate(*ComputerButtonBOOM, other.position(), 0);
    // The flashes shrink from five times the base size down to one, whatever maxBounces is.
    if (auto* boom = flash->GetComponent<CompuBoom>()) boom->startScale = BomScale * static_cast<float>(5 - currentBounces);
  }
  FindNextTarget();
  // Reduced after the hit, so the first enemy takes full damage. With damageReduction 0.2, a start
  // of 100 gives 100, 80, then 64.
  currentDamage *= 1 - damageReduction;
  PlayHitEffects();
  currentBounces += 1;
  // The first hit counts too, so maxBounces 3 means at most three enemies struck.
  if (currentBounces >= maxBounces) {
    SwitchContacts(false);
    Destroy(&object());
  }
}

void ComputerSkill::PlayHitEffects() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

void CompuBoom::Start() {
  Destroy(&object(), 0.2);
  // Applied in Start because Touch sets startScale only after the flash has been created.
  object().localScale = startScale;
}

void CompuBoom::Update() {
  // The first update only marks the flash as shown, so growth and turning begin one update later,
  // from startScale.
  if (!shown_) {
    shown_ = true;
    return;
  }
  // 1.03 times bigger and 100 degrees further per frame of play: frames of game time, so a paused
  // game (its flash waiting out its 0.2 s) does not keep growing it.
  const float frames = Time::deltaTime() / Clock::unscaledDeltaTime();
  // `frames` is 1 at normal speed, 0 when paused and 2 at double speed, where the factor is 1.03
  // squared, about 1.061. The power keeps growth over game time the same at any speed.
  object().localScale *= frames == 1.f ? 1.03f : std::pow(1.03f, frames);
  object().localRotation += 100 * frames;
}

TD_FIELDS_OF(ComputerTower, StandardTower)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(ComputerProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

TD_FIELDS_OF(ComputerSkill, Behaviour)
  TD_FIELD(speed) TD_FIELD(maxBounces) TD_FIELD(damage) TD_FIELD(damageReduction)
  TD_FIELD(currentBounces) TD_FIELD(currentDamage) TD_FIELD(hitTargets) TD_FIELD(currentTarget)
  TD_FIELD(bug) TD_FIELD(towerDefault) TD_FIELD(addbufftoEnemy) TD_FIELD(critEffect)
  TD_FIELD(iscrit) TD_FIELD(damageType) TD_FIELD(hitSound) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(BomScale) TD_FIELD(ComputerButtonBOOM)
TD_FIELDS_END

TD_FIELDS_OF(CompuBoom, Behaviour)
  TD_FIELD(startScale)
TD_FIELDS_END

}  // namespace td
