#include "game/towers/planets/saturn.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/bonds/StatBonuses.h"
#include "game/match/SceneNames.h"

namespace td {

float SaturnTower::WithMassacre(float damage) const {
  if (!Default || !GetComponent<MassacreBonus>()) return damage;
  return damage + damage * Default->MassacreDamageRate;
}

void SaturnTower::EnergyStep() {
  if (Default->CD < Default->MAXCD) {
    Default->CD += Default->attackCDAdd;
    Attack();
  } else {
    StartRoutine(SkillTimer());
    Skill();
  }
}

Routine SaturnTower::SkillTimer() {
  if (isSkill) co_return;  // one window at a time
  isSkill = true;
  for (int i = 0; i < kWindowSeconds; ++i) {
    while (Default && Default->gameData && Default->gameData->isclock && Default->beBan) co_await NextFrame();
    co_await Wait(1);
  }
  isSkill = false;
  if (Default) Default->CD = 0;
}

void SaturnTower::Attack() {
  if (!Default) return;
  if (ProjPrefab)
    if (StandardProjectile* p = FireShot(ProjPrefab, Default->damage, 1, true)) p->damage = WithMassacre(p->damage);
  Default->AttackCount += 1;
}

void SaturnTower::Skill() {
  if (!ProjPrefab || !skillPrefab || !Default) return;
  Object* o = Instantiate(*skillPrefab, object().position(), object().rotation() + 90);
  auto* wave = o->GetComponent<SaturnSkill>();
  if (!wave) return;
  wave->towerDefault = Default;
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
  wave->Destroytime = Default->attackRange / 10;
  wave->SetTarget(target.get());
  wave->damageType = 2;
  wave->damage = Default->MagicSkilldamage;
  wave->iscrit = false;
  if (Default->CanSkillCrit) {
    const CritResult r = RollCrit(*Default, Default->MagicSkilldamage);
    wave->damage = r.value;
    wave->iscrit = r.crit;
  }
  wave->damage = WithMassacre(wave->damage);
  Default->AttackCount += 1;
}

void SaturnSkill::SetTarget(Object* newTarget) {
  if (hasSet) return;
  target = newTarget;
  hasSet = true;
}

void SaturnSkill::Awake() {
  collider2d = GetComponent<Collider>();
  rb2d = GetComponent<Body>();
  addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  gameData_ = engine().assets().Get<GameData>(names::GameData);
  picture_ = object().GetComponentInChildren<SpriteRenderer>();
  if (picture_) {
    pictureScale_ = picture_->object().localScale;
    pictureAlpha_ = picture_->color.a;
  }
}

void SaturnSkill::Start() {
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

void SaturnSkill::Update() {
  // The wave holds still, and its lifetime with it, while the clock stands.
  if (object().pendingDestroy() || (gameData_ && gameData_->isclock)) return;
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  const float dt = Time::deltaTime();
  const Vec3 p = object().position();
  object().SetPosition({p.x + direction.x * speed * dt, p.y + direction.y * speed * dt, p.z});
  age_ += dt;
  if (age_ >= Destroytime) {
    Destroy(&object());
    return;
  }
  // The ring widens by half and fades to a third as it runs its course.
  if (picture_ && Destroytime > 0) {
    const float t = Clamp(age_ / Destroytime, 0, 1);
    picture_->object().localScale = pictureScale_ * (1 + 0.5f * t);
    picture_->color.a = pictureAlpha_ * (1 - 0.67f * t);
  }
}

void SaturnSkill::OnTriggerEnter(Collider& other) {
  if (object().pendingDestroy()) return;
  Object& enemy = other.object();
  if (enemy.tag() != tags::Enemy) return;
  if (iscrit && critEffect) Instantiate(*critEffect, object().position() * 0.25f + enemy.position() * 0.75f, 0);
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    if (addbufftoEnemy && towerDefault) {
      addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
      addbufftoEnemy->Addbuff(&enemy);
    }
    const float taken = e->TakeDamage(damage, damageType);
    if (towerDefault) {
      towerDefault->Totaldamage += taken;
      towerDefault->TotaldamageShow = towerDefault->Totaldamage;
    }
  }
  PlayHitEffects();
}

void SaturnSkill::PlayHitEffects() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

TD_FIELDS_OF(SaturnTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(skillPrefab) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(isSkill) TD_FIELD(hitSound)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

TD_FIELDS_OF(SaturnProjectile, StandardProjectile)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(SaturnSkill, Behaviour)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(beginposition) TD_FIELD(direction) TD_FIELD(position) TD_FIELD(hasSet)
  TD_FIELD(hitSound) TD_FIELD(Destroytime) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(towerDefault)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
