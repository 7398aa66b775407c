#include "game/towers/instruments/bass.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/bonds/StatBonuses.h"
#include "game/match/SceneNames.h"

namespace td {

float BassTower::WithMassacre(float damage) const {
  if (!Default || !GetComponent<MassacreBonus>()) return damage;
  return damage + damage * Default->MassacreDamageRate;
}

void BassTower::Attack() {
  if (!ProjPrefab || !Default) return;
  if (StandardProjectile* p = FireShot(ProjPrefab, Default->damage, 1, true)) p->damage = WithMassacre(p->damage);
  Default->AttackCount += 1;
}

void BassTower::Skill() {
  if (!ProjPrefab || !skillPrefab || !Default) return;
  Object* o = Instantiate(*skillPrefab, object().position(), object().rotation() + 90);
  auto* wave = o->GetComponent<BassSkill>();
  if (!wave) return;
  wave->towerDefault = Default;
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
  wave->Destroytime = Default->attackRange / 10;
  if (!wave->hasSet) {
    wave->target = target;
    wave->hasSet = true;
  }
  wave->damageType = 1;
  wave->iscrit = false;
  wave->damage = Default->PsySkilldamage;
  if (Default->CanSkillCrit) {
    CritResult r = RollCrit(*Default, Default->PsySkilldamage);
    wave->damage = r.value;
    wave->iscrit = r.crit;
  }
  wave->damage = WithMassacre(wave->damage);
  Default->AttackCount += 1;
}

void BassSkill::Awake() {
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

void BassSkill::Start() {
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

void BassSkill::Update() {
  if (object().pendingDestroy() || (gameData_ && gameData_->isclock)) return;
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  const float dt = Time::deltaTime();
  Vec3 p = object().position();
  p.x += direction.x * speed * dt;
  p.y += direction.y * speed * dt;
  object().SetPosition(p);
  age_ += dt;
  if (age_ >= Destroytime) {
    Destroy(&object());
    return;
  }
  // The picture swells to twice its size and fades to a quarter as the wave runs its course.
  if (picture_ && Destroytime > 0) {
    const float t = Clamp(age_ / Destroytime, 0, 1);
    picture_->object().localScale = pictureScale_ * (1 + t);
    picture_->color.a = pictureAlpha_ * (1 - 0.75f * t);
  }
}

void BassSkill::OnTriggerEnter(Collider& other) {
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

void BassSkill::PlayHitEffects() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

TD_FIELDS_OF(BassTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(skillPrefab) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(isSkill) TD_FIELD(hitSound)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

TD_FIELDS_OF(BassProjectile, StandardProjectile)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(BassSkill, Behaviour)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(beginposition) TD_FIELD(direction) TD_FIELD(position) TD_FIELD(hasSet)
  TD_FIELD(hitSound) TD_FIELD(Destroytime) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(towerDefault)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
