#include "game/towers/devices/ipad.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "game/bonds/StatBonuses.h"
#include "game/enemies/Enemy.h"
#include "game/match/GameData.h"
#include "game/match/SceneNames.h"

namespace td {

void IpadTower::Start() {
  StandardTower::Start();
  if (auto m = object().GetComponentRef<MassacreBonus>(); m.handle()) massacre_ = m;
}

float IpadTower::WithMassacre(float d) const {
  if (!massacre_ || !Default) return d;
  return d + d * Default->MassacreDamageRate;
}

Routine IpadTower::AttackRoutine() {
  isAttacking = true;
  while (TargetInRange() && !(Default->gameData && Default->gameData->isclock) && !Default->beBan) {
    FindNearestToEndTarget();
    FaceTarget();
    if (Default->CD < Default->MAXCD) {
      Attack();
      Default->CD += Default->attackCDAdd;
    } else {
      Skill();
      // Without a field (no skill template) there is nothing to wait for.
      if (field_) {
        isSkilling = true;
        co_await Until([this] { return !isSkilling; });
        if (!Default) break;
      }
      Default->CD = 0;
    }
    // A rate of zero or less would mean an endless wait or a shot every frame: hold the cycle
    // until the rate is positive again.
    if (Default->attackSpeed > 0) co_await Wait(1.0 / Default->attackSpeed);
    else co_await Until([this] { return !Default || Default->attackSpeed > 0; });
    if (!Default) break;
  }
  isAttacking = false;
}

void IpadTower::Attack() {
  if (!ProjPrefab || !Default) return;
  if (StandardProjectile* p = FireShot(ProjPrefab, Default->damage, 1, true)) p->damage = WithMassacre(p->damage);
  Default->AttackCount += 1;
}

void IpadTower::Skill() {
  field_ = nullptr;
  if (!SkillProj || !Default) return;
  Object* o = Instantiate(*SkillProj, object().position(), object().rotation());
  auto* field = o->GetComponent<IpadSkill>();
  if (!field) return;
  field_ = o;
  field->ipadTower = this;
  field->towerDefault = Default;
  float s = Default->MagicSkilldamage;
  if (Default->CanSkillCrit) s = RollCrit(*Default, s).value;  // no crit picture on a field
  field->damage = WithMassacre(s);
  field->damageType = 2;
  // Full size at once, so the contacts of the next physics step already fill the first pulse.
  field->SizeFromRange();
  field->UpdateColliderWithScale();
}

void IpadProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void IpadSkill::Awake() {
  collider2d = GetComponent<Collider>();
  rb2d = GetComponent<Body>();
  addbufftoEnemy = GetComponent<AddbufftoEnemy>();
}

void IpadSkill::SizeFromRange() {
  const float range = towerDefault ? towerDefault->attackRange : 1.f;
  targetScale = Vec3{1, 1, 1} * (range * kScalePerRange);
}

void IpadSkill::Start() {
  SizeFromRange();
  UpdateColliderWithScale();
  if (ipadTower) ipadTower->isSkilling = true;
  StartRoutine(AttackRoutine());
}

void IpadSkill::UpdateColliderWithScale() { object().localScale = targetScale; }

bool IpadSkill::ClockStopped() const {
  return towerDefault && towerDefault->gameData && towerDefault->gameData->isclock;
}

bool IpadSkill::TowerBanned() const { return towerDefault && towerDefault->beBan; }

void IpadSkill::Update() {
  if (ClockStopped() || TowerBanned()) return;
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  // A fixed turn per frame of play: frames of game time, so a paused game does not turn it.
  const float frames = Time::deltaTime() / Clock::unscaledDeltaTime();
  object().localRotation += kTurnPerFrame * frames;
}

void IpadSkill::OnTriggerEnter(Collider& other) {
  if (other.object().tag() == tags::Enemy) targets.push_back(&other.object());
}

void IpadSkill::OnTriggerExit(Collider& other) {
  for (auto it = targets.begin(); it != targets.end(); ++it) {
    if (it->get() == &other.object()) {
      targets.erase(it);
      return;
    }
  }
}

void IpadSkill::Pulse() {
  // The list as it is now: an item effect or a death may change what is inside.
  const std::vector<Ref<Object>> inside = targets;
  for (const Ref<Object>& t : inside) {
    if (!t) continue;  // destroyed since it came in
    Enemy* e = t->GetComponent<Enemy>();
    if (!e) continue;
    if (addbufftoEnemy && towerDefault) {
      addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
      addbufftoEnemy->Addbuff(t.get());
    }
    const float taken = e->TakeDamage(damage, damageType);
    if (towerDefault) {
      towerDefault->Totaldamage += taken;
      towerDefault->TotaldamageShow = towerDefault->Totaldamage;
    }
  }
  PlayHitEffects();
}

Routine IpadSkill::AttackRoutine() {
  for (int k = 0; k < kPulses; ++k) {
    Pulse();
    co_await Wait(kPulseInterval);
    // The pulses run on through a clock stop; they hold only while the clock stands and the
    // tower is banned as well.
    if (ClockStopped() && TowerBanned()) co_await While([this] { return ClockStopped() && TowerBanned(); });
  }
  Destroy(&object());
}

void IpadSkill::OnDestroy() {
  if (ipadTower) ipadTower->isSkilling = false;
}

void IpadSkill::PlayHitEffects() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

TD_FIELDS_OF(IpadTower, StandardTower)
  TD_INHERIT TD_FIELD(isSkilling)
TD_FIELDS_END

TD_FIELDS_OF(IpadProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

TD_FIELDS_OF(IpadSkill, Behaviour)
  TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(hitSound)
  TD_FIELD(towerDefault) TD_FIELD(addbufftoEnemy) TD_FIELD(targets) TD_FIELD(ipadTower)
  TD_FIELD(targetScale)
TD_FIELDS_END

}  // namespace td
