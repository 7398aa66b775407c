/*
 * Lays a spinning field that changes what stands inside it and takes the change back when the
 * object leaves or the field ends. The tower creates the field and hands over its record; Start
 * sizes it and launches the pulses, and the trigger handlers keep shape counts that decide when an
 * effect begins and stops. isSkilling links the two: it blocks a second field until OnDestroy
 * clears it and empties the energy bar. Healing is the one effect that is not undone.
 */
#include "game/towers/instruments/piano.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect_define.h"
#include "game/bonds/StatBonuses.h"
#include "game/fighters/FighterDefault.h"
#include "game/match/SceneNames.h"

namespace td {

void PianoTower::FullBar() {
  if (isSkilling) return;
  Skill();
  isSkilling = true;
}

void PianoTower::Attack() {
  if (!ProjPrefab || !Default) return;
  StandardProjectile* p = FireShot(ProjPrefab, Default->damage, 1, true);
  // The share is taken from what the shot already carries: 100 at a rate of 0.2 becomes 120.
  if (p && GetComponent<MassacreBonus>()) p->damage += p->damage * Default->MassacreDamageRate;
  Default->AttackCount += 1;
}

void PianoTower::Skill() {
  if (!SkillProj || !Default) return;
  Object* o = Instantiate(*SkillProj, object().position(), object().rotation());
  auto* field = o->GetComponent<PianoSkill>();
  if (!field) return;
  field->pianoTower = this;
  field->towerDefault = Default;
  field->damageType = 2;
  field->damage = Default->MagicSkilldamage;
}

void PianoProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void PianoSkill::Awake() {
  collider2d = GetComponent<Collider>();
  rb2d = GetComponent<Body>();
  addbufftoEnemy = GetComponent<AddbufftoEnemy>();
}

void PianoSkill::Start() {
  const float s = towerDefault ? towerDefault->attackRange * 0.95f : 1.f;
  targetScale = Vec3{s, s, s};
  UpdateColliderWithScale();
  if (pianoTower) pianoTower->isSkilling = true;
  StartRoutine(AttackRoutine());
}

// The box is multiplied in place, so this must run once per field: at scale 3.8 a side of 1
// becomes 3.8, and a second call would make it 14.44.
void PianoSkill::UpdateColliderWithScale() {
  object().localScale = targetScale;
  if (auto* box = ComponentCast<BoxCollider>(collider2d.get()))
    box->size = Vec2{box->size.x * targetScale.x, box->size.y * targetScale.y};
}

void PianoSkill::Update() {
  if (towerDefault && ((towerDefault->gameData && towerDefault->gameData->isclock) || towerDefault->beBan)) return;
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  // The turn is per frame, not per second: 60 frames make 12 degrees.
  object().SetRotation(object().rotation() + kSpinPerFrame);
}

float PianoSkill::DefenceCut() {
  // A rate of 50 takes 5 from each defence. The result is kept so that Leave still has an amount
  // to give back after the tower's record has gone.
  if (towerDefault) lastCut_ = towerDefault->SkilldamageRate * 0.1f;
  return lastCut_;
}

// Returns true just when the first shape enters or the last one leaves. With two shapes the count
// goes 1, 2, 1, 0 and the results are true, false, false, true; an exit for an object not on the
// list is ignored.
bool PianoSkill::Count(std::vector<Inside>& list, Object& o, int step) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Inside& i) { return i.who.get() == &o; });
  if (step > 0) {
    if (it != list.end()) return ++it->shapes, false;
    list.push_back({&o, 1});
    return true;
  }
  if (it == list.end() || --it->shapes > 0) return false;
  list.erase(it);
  return true;
}

void PianoSkill::OnTriggerEnter(Collider& other) {
  Object& o = other.object();
  if (o.tag() == tags::Enemy) {
    if (!Count(enemies_, o, +1)) return;
    if (auto* e = o.GetComponent<EnemyDefault>()) {
      const float cut = DefenceCut();
      e->defance -= cut;
      e->magicdefance -= cut;
      num1 = e->defance;
      num2 = e->magicdefance;
    }
  } else if (o.tag() == tags::Tower) {
    if (!Count(towers_, o, +1)) return;
    // Fields never add up: entering any field sets the bonus to that field's.
    if (auto* d = o.GetComponent<TowerDefault>()) d->PianoSpeedAdd = damage * 0.2f;
  } else if (o.tag() == tags::Fighter) {
    if (Count(fighterShapes_, o, +1)) fighters.push_back(&o);
  }
}

void PianoSkill::OnTriggerExit(Collider& other) {
  Object& o = other.object();
  // The lists are tried in turn instead of asking for the tag; a list that does not hold the
  // object is left as it is.
  const bool last = Count(enemies_, o, -1) || Count(towers_, o, -1) || Count(fighterShapes_, o, -1);
  if (last) Leave(o);
}

void PianoSkill::Leave(Object& o) {
  if (auto* e = o.GetComponent<EnemyDefault>()) {
    const float cut = DefenceCut();
    e->defance += cut;
    e->magicdefance += cut;
  } else if (auto* d = o.GetComponent<TowerDefault>()) {
    d->PianoSpeedAdd = 0;
  } else {
    std::erase_if(fighters, [&](const Ref<Object>& f) { return !f || f.get() == &o; });
  }
}

// The first pulse comes at once and the last gap is waited out too, so ten pulses fill 5 s:
// strength 10 heals 2 each time, up to 20 in all.
Routine PianoSkill::AttackRoutine() {
  for (int pulse = 0; pulse < kPulses; ++pulse) {
    for (const Ref<Object>& f : std::vector<Ref<Object>>(fighters)) {
      auto* record = f ? f->GetComponent<FighterDefault>() : nullptr;
      // Only the wounded are healed, but a pulse may carry one past its full health.
      if (record && record->MaxHealth > record->health) record->health += damage * 0.2f;
    }
    co_await Wait(kPulseGap);
    // The field's life stands still only while the clock stands and its tower is banned at once.
    auto held = [this] {
      return towerDefault && towerDefault->gameData && towerDefault->gameData->isclock && towerDefault->beBan;
    };
    if (held()) co_await Until([held] { return !held(); });
  }
  Destroy(&object());
}

void PianoSkill::OnDestroy() {
  if (pianoTower) pianoTower->isSkilling = false;
  if (towerDefault) towerDefault->CD = 0;
  // Leave edits fighters, and a late exit must find nothing to undo twice, so the objects are
  // copied out and the lists emptied before any effect is reversed. Fighters are not copied, as
  // they carry no change to take back.
  std::vector<Ref<Object>> inside;
  for (const auto* list : {&enemies_, &towers_})
    for (const Inside& i : *list) inside.push_back(i.who);
  enemies_.clear();
  towers_.clear();
  fighterShapes_.clear();
  fighters.clear();
  for (const Ref<Object>& o : inside)
    if (o) Leave(*o);
}

TD_FIELDS_OF(PianoTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab) TD_FIELD(SkillProj)
  TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(isSkilling)
TD_FIELDS_END

TD_FIELDS_OF(PianoProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

TD_FIELDS_OF(PianoSkill, Behaviour)
  TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(towerDefault)
  TD_FIELD(addbufftoEnemy) TD_FIELD(fighters) TD_FIELD(pianoTower) TD_FIELD(targetScale) TD_FIELD(num1)
  TD_FIELD(num2)
TD_FIELDS_END

}  // namespace td
