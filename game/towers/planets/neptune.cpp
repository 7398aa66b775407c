/*
 * Fires shots until the bar is full, holds the skill back until a tap, and moves the wave that the
 * skill sends. FullBar raises SkillReady, OnTap raises CanPlaySkill, and the next Update that is
 * not suspended casts, empties CD and clears both flags. Skill must fill in the wave before its
 * first frame, since the wave's Start reads the target and Destroytime to fix its course and life.
 * After that the wave runs straight on, and its trigger deals the damage and adds it to the
 * tower's totals.
 */
#include "game/towers/planets/neptune.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

void NeptuneTower::Start() {
  StandardTower::Start();
  towerRenderer = GetComponent<SpriteRenderer>();
}

void NeptuneTower::Update() {
  // A tap while the planet rests (bench, clock stop, ban) stays asked for until it wakes.
  if (Suspended()) return;
  StandardTower::Update();
  if (Default->SkillReady) Flashing();
  if (CanPlaySkill) {
    // Flashing may just have left the alpha below 1, and it will not run again once SkillReady is
    // false, so the planet is made opaque here.
    ResetFlashing();
    Skill();
    // Emptied here and not in Skill, so the energy is spent even when Skill returns early for want
    // of a template.
    Default->CD = 0;
    CanPlaySkill = false;
    Default->SkillReady = false;
  }
}

void NeptuneTower::Attack() {
  if (!Default) return;
  if (ProjPrefab) FireShot(ProjPrefab, Default->damage, 1, true);
  Default->AttackCount += 1;
}

void NeptuneTower::Skill() {
  if (!SkillProj || !Default) return;
  // Has to come before the damage is worked out, because the Timer bond's share depends on the
  // enemies in range.
  Default->FindEnmyInRange();
  Object* o = Instantiate(*SkillProj, object().position(), object().rotation());
  auto* wave = o->GetComponent<NeptuneSkill>();
  if (!wave) return;
  wave->towerDefault = Default;
  // A range of 50 gives 5, which Start doubles to a life of 10 seconds; at the default speed of 10
  // the wave covers 100, twice the range.
  wave->Destroytime = Default->attackRange / 10;
  wave->SetTarget(target.get());
  wave->damageType = 2;
  // With MagicSkilldamage 200 and TimerDamageAdd 0.3 the base is 260, and the crit roll below
  // works on that raised figure.
  const float base = Default->MagicSkilldamage * (Default->TimerDamageAdd + 1);
  wave->damage = base;
  wave->iscrit = false;
  if (Default->CanSkillCrit) {
    const CritResult r = RollCrit(*Default, base);
    wave->damage = r.value;
    wave->iscrit = r.crit;
  }
}

void NeptuneTower::OnTap() {
  // This only records the wish. If the target is gone when Update casts, the wave gets no course
  // and soon removes itself.
  if (Default && Default->CD >= Default->MAXCD && target) CanPlaySkill = true;
}

void NeptuneTower::Flashing() {
  if (!towerRenderer) return;
  towerRenderer->color.a = ReadyFlashAlpha(Time::time());
}

void NeptuneTower::ResetFlashing() {
  if (towerRenderer) towerRenderer->color.a = 1;
}

void NeptuneSkill::SetTarget(Object* newTarget) {
  // Null counts as a choice too: hasSet is raised either way, and later calls change nothing.
  if (hasSet) return;
  target = newTarget;
  hasSet = true;
}

void NeptuneSkill::Awake() {
  collider2d = GetComponent<Collider>();
  rb2d = GetComponent<Body>();
  addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  picture_ = object().GetComponentInChildren<SpriteRenderer>();
  // The starting scale is kept because Update multiplies from it each frame; scaling the current
  // size instead would compound the growth.
  if (picture_) pictureScale_ = picture_->object().localScale;
}

void NeptuneSkill::Start() {
  const Vec3 here = object().position();
  const Vec3 aim = target ? target->position() : here;
  beginposition = {aim.x, aim.y};
  Destroy(&object(), Destroytime * 2);
  position = {here.x, here.y};
  const float dx = beginposition.x - position.x, dy = beginposition.y - position.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // From (0,0) to (3,4) the length is 5 and the direction (0.6, 0.8). With no target, or one on
  // the same spot, the length is about zero, and the test avoids dividing by it.
  direction = len > 0.00001f ? Vec2{dx / len, dy / len} : Vec2{0, 0};
  PlayHitEffects();
}

void NeptuneSkill::Update() {
  if (object().pendingDestroy()) return;
  const float dt = Time::deltaTime();
  const Vec3 here = object().position();
  // Only a frame in which time runs can tell a stuck tide from a paused one.
  if (dt > 0) {
    // On the first running frame tempposition holds no earlier place yet, hence moved_. A wave
    // with a zero direction is found unmoved on its second running frame and removed.
    if (moved_ && Distance2D(here, tempposition) < 0.00001f) {
      Destroy(&object());
      return;
    }
    moved_ = true;
    tempposition = here;
  }
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  object().SetPosition({here.x + direction.x * speed * dt, here.y + direction.y * speed * dt, here.z});
  // The tide swells as it rolls on, rippling a little four times a second.
  age_ += dt;
  if (picture_ && Destroytime > 0) {
    // With Destroytime 5, t is 0.5 at age 5 and the picture 1.3 times its size, reaching 1.6 at
    // age 10; the ripple adds or takes up to 8 percent of that.
    const float t = Clamp(age_ / (2 * Destroytime), 0, 1);
    picture_->object().localScale = pictureScale_ * ((1 + 0.6f * t) * (1 + 0.08f * std::sin(age_ * 25.f)));
  }
}

void NeptuneSkill::OnTriggerEnter(Collider& other) {
  if (object().pendingDestroy()) return;
  Object& enemy = other.object();
  if (enemy.tag() != tags::Enemy) return;
  Enemy* e = enemy.GetComponent<Enemy>();
  if (!e) return;
  if (addbufftoEnemy && towerDefault) {
    // Handed over at each hit, so the tower's buffs at that moment count, not those at launch.
    addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
    addbufftoEnemy->Addbuff(&enemy);
  }
  const float taken = e->TakeDamage(damage, damageType);
  if (towerDefault) {
    towerDefault->Totaldamage += taken;
    towerDefault->TotaldamageShow = towerDefault->Totaldamage;
  }
  // The crit was rolled once at launch, so one wave shows the flash on every enemy it hurts or on
  // none.
  if (iscrit && critEffect) Instantiate(*critEffect, enemy.position(), 0);
}

void NeptuneSkill::PlayHitEffects() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

TD_FIELDS_OF(NeptuneTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(hitSound) TD_FIELD(bonus) TD_FIELD(towerRenderer)
  TD_FIELD(CanPlaySkill) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab) TD_FIELD(SkillProj) TD_FIELD(target)
  TD_FIELD(isAttacking)
TD_FIELDS_END

TD_FIELDS_OF(NeptuneProjectile, StandardProjectile)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(NeptuneSkill, Behaviour)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(beginposition) TD_FIELD(direction) TD_FIELD(position) TD_FIELD(hasSet)
  TD_FIELD(hitSound) TD_FIELD(Destroytime) TD_FIELD(tempposition) TD_FIELD(towerDefault)
  TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
