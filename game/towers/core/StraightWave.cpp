/*
 * Flies a projectile along a course fixed once and damages the enemies its trigger enters. Start
 * turns the target's position into a direction and the target is not read again, so SetTarget has
 * to come before Start. Update moves and ages the wave, while trigger events apply item effects
 * and damage and add the result to the tower's record.
 */
#include "game/towers/core/StraightWave.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/enemies/Enemy.h"
#include "game/match/SceneNames.h"

namespace td {

void StraightWave::SetTarget(Object* newTarget) {
  if (hasSet) return;
  target = newTarget;
  hasSet = true;
}

void StraightWave::Awake() {
  collider2d = GetComponent<Collider>();
  rb2d = GetComponent<Body>();
  addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  gameData_ = engine().assets().Get<GameData>(names::GameData);
  picture_ = object().GetComponentInChildren<SpriteRenderer>();
  if (picture_) {
    // The starting scale and alpha are kept because Update works out each frame's look from them;
    // scaling the current values would compound.
    pictureScale_ = picture_->object().localScale;
    pictureAlpha_ = picture_->color.a;
  }
}

void StraightWave::Start() {
  if (!target) {
    Destroy(&object());
    return;
  }
  const Vec3 aim = target->position(), here = object().position();
  beginposition = {aim.x, aim.y};
  position = {here.x, here.y};
  const Vec3 d = Vec3{aim.x - here.x, aim.y - here.y, 0}.Normalized();
  direction = {d.x, d.y};
}

void StraightWave::Update() {
  if (object().pendingDestroy() || (gameData_ && gameData_->isclock)) return;
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  const float dt = Time::deltaTime();
  const Vec3 p = object().position();
  object().SetPosition({p.x + direction.x * speed * dt, p.y + direction.y * speed * dt, p.z});
  age_ += dt;
  // A Destroytime left at its default of 0 ends the wave on its first running frame.
  if (age_ >= Destroytime) {
    Destroy(&object());
    return;
  }
  if (picture_ && Destroytime > 0) {
    const float t = Clamp(age_ / Destroytime, 0, 1);
    // With a growth of 0.5 and half the lifetime flown, the picture stands at 1.25 times its size.
    picture_->object().localScale = pictureScale_ * (1 + growth_ * t);
    picture_->color.a = pictureAlpha_ * (1 - fade_ * t);
  }
}

void StraightWave::OnTriggerEnter(Collider& other) {
  if (object().pendingDestroy()) return;
  Object& enemy = other.object();
  if (enemy.tag() != tags::Enemy) return;
  // The crit picture sits three quarters of the way to the enemy: with the wave at x 0 and the
  // enemy at x 4 it appears at x 3.
  if (iscrit && critEffect) Instantiate(*critEffect, object().position() * 0.25f + enemy.position() * 0.75f, 0);
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    if (addbufftoEnemy && towerDefault) {
      addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
      addbufftoEnemy->Addbuff(&enemy);
    }
    // The record is credited with what TakeDamage returns, not with the damage sent.
    const float taken = e->TakeDamage(damage, damageType);
    if (towerDefault) {
      towerDefault->Totaldamage += taken;
      towerDefault->TotaldamageShow = towerDefault->Totaldamage;
    }
  }
  PlayHitEffects();
}

void StraightWave::PlayHitEffects() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

TD_FIELDS_OF(StraightWave, Behaviour)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(beginposition) TD_FIELD(direction) TD_FIELD(position) TD_FIELD(hasSet)
  TD_FIELD(hitSound) TD_FIELD(Destroytime) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(towerDefault)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
