/*
 * Runs a tower's cycle of aiming, firing and charging. Update finds a target and starts the attack
 * routine, which aims again, spends one beat on an attack or a skill, and waits before repeating;
 * isAttacking keeps a second routine from starting. CD is the charge that attacks raise and the
 * skill uses up. Attack and Skill both end in FireShot, which creates the projectile and hands it
 * the target, the damage and the tower's record.
 */
#include "game/towers/core/StandardTower.h"

#include <cmath>
#include <limits>

#include "engine/core/reflect_define.h"
#include "game/enemies/PathFollower.h"
#include "game/match/SceneNames.h"

namespace td {

CritResult RollCrit(const TowerDefault& d, float base) {
  // Above 100 every hit is critical and the excess goes into the damage: base 50, rate 120 and
  // crit damage 200 give 50 * 220 / 100 = 110.
  if (d.CritRate > 100) return {base * (d.CritRate + d.CritDamageRate - 100) / 100, true};
  float r = Engine::Current().random().Value();
  if (r <= d.CritRate / 100) return {base * d.CritDamageRate / 100, true};
  return {base, false};
}

void StandardTower::Start() {
  if (auto* d = GetComponent<TowerDefault>()) Default = d;
  // Kept for the kinds that want them; their classes live in higher folders.
  if (auto drag = object().GetComponentRef<TowerDragHandler>(); drag.handle()) _towerDrag = drag;
  if (auto b = object().GetComponentRef<SolorSystemBonus>(); b.handle()) bonus = b;
}

bool StandardTower::Suspended() const {
  // Without a record the tower counts as suspended, so Update goes no further.
  if (!Default) return true;
  return Default->isDown || (Default->gameData && Default->gameData->isclock) || Default->beBan;
}

bool StandardTower::TargetInRange() const {
  return target && Default && DistanceTo(*target) <= Default->attackRange;
}

void StandardTower::Update() {
  if (Suspended()) return;
  // A target still in range is kept here; Aim makes a fresh choice before each shot.
  if (!TargetInRange()) FindNearestToEndTarget();
  if (target && !isAttacking) StartRoutine(AttackRoutine());
}

Object* NearestToEndEnemy(const Vec3& from, float range) {
  float best = std::numeric_limits<float>::infinity();
  Object* chosen = nullptr;
  Engine::Current().scene().ForEachWithTag(tags::Enemy, [&](Object& e) {
    // An enemy removed this frame (it reached the base) is no longer worth a shot.
    if (e.pendingDestroy()) return;
    // The range test first: it is cheaper than finding the enemy's path follower.
    if (Distance2D(from, e.position()) > range) return;
    auto* path = e.GetComponent<PathFollower>();
    // Enemies without a path follower cannot be ranked, so they are never chosen.
    if (!path) return;
    float m = path->movedistance;
    // The smallest movedistance wins. Among 3.5, 1.2 and 1.2 the first 1.2 is taken, since a tie
    // does not replace it. With nobody in range the result stays null.
    if (best > m) {
      chosen = &e;
      best = m;
    }
  });
  return chosen;
}

void StandardTower::FindNearestToEndTarget() {
  if (!Default) return;
  // Overwrites the old target even with null, so one that left the range is dropped.
  target = NearestToEndEnemy(object().position(), Default->attackRange);
}

Routine StandardTower::AttackRoutine() {
  isAttacking = true;
  while (KeepsAttacking()) {
    Aim();
    EnergyStep();
    co_await Cadence(1);
    // The record can disappear during the wait, so it is checked again on waking.
    if (!Default) break;
  }
  // Lowering the flag lets Update start a new routine when a target comes along.
  isAttacking = false;
}

bool StandardTower::KeepsAttacking() const {
  // The range test comes first because it also makes sure that Default is set for the tests after
  // it.
  return TargetInRange() && !(Default->gameData && Default->gameData->isclock) && !Default->beBan;
}

void StandardTower::Aim() {
  FindNearestToEndTarget();
  FaceTarget();
}

void StandardTower::EnergyStep() {
  // With MAXCD 100 and attackCDAdd 10, ten attacks fill an empty bar and the eleventh beat casts
  // the skill instead of attacking.
  if (Default->CD < Default->MAXCD) {
    Attack();
    Default->CD += Default->attackCDAdd;
  } else {
    Skill();
    Default->CD = 0;
  }
}

// For kinds that fire on every beat: a full bar calls FullBar after the shot instead of replacing
// it. CD is not reset here, so that is left to FullBar.
void StandardTower::AttackThenCharge() {
  // Read before the attack, so a change of CD during it cannot alter this beat's choice.
  const bool charging = Default->CD < Default->MAXCD;
  Attack();
  if (!Default) return;
  if (charging) Default->CD += Default->attackCDAdd;
  else FullBar();
}

float ReadyFlashAlpha(float t) {
  // A triangle wave with a period of 1: t = 0 gives 0.5, t = 0.25 gives 0.75, t = 0.5 gives 1, and
  // then it falls back the same way.
  const float x = std::fmod(2 * t, 2.f);
  return 0.5f + 0.5f * (x <= 1 ? x : 2 - x);
}

double StandardTower::SustainedRate() const {
  // Before its first frame the tower has not taken its record yet.
  const TowerDefault* d = Default ? Default.get() : GetComponent<TowerDefault>();
  // Uses the basic attack speed, not the current one, and gives 0 when there is no record.
  return d ? d->BasicattackSpeed : 0;
}

WaitAwaiter StandardTower::Cadence(double share) const {
  // The speed is in beats per second: a whole share at speed 2 waits 0.5 s.
  if (Default && Default->attackSpeed > 0) return Wait(share / Default->attackSpeed);
  // A speed of zero has no beat length to divide by. The wait lasts until the speed is positive
  // again, or ends when the record is gone so that the routine can finish.
  return Until([this] { return !Default || Default->attackSpeed > 0; });
}

void StandardTower::FaceTarget() {
  if (!target) return;
  Vec3 here = object().position(), there = target->position();
  Vec3 v = Vec3{there.x - here.x, there.y - here.y, 0}.Normalized();
  // The angle is counted from the right: a target straight above gives 90, plus the offset of the
  // tower's picture.
  float angle = std::atan2(v.y, v.x) * kRadToDeg;
  object().SetRotation(angle + FacingOffset());
}

Object* StandardTower::Launch(const Ref<Object>& tmpl, StandardProjectile** projectile) {
  // Cleared first, so the caller reads null when there is no template.
  if (projectile) *projectile = nullptr;
  if (!tmpl) return nullptr;
  Object* o = Instantiate(*tmpl, object().position(), object().rotation());
  auto* p = o->GetComponent<StandardProjectile>();
  // An object without a StandardProjectile is still returned; setting it up is then the caller's
  // task.
  if (p) {
    p->towerDefault = Default;
    p->SetTarget(target.get());
  }
  if (projectile) *projectile = p;
  return o;
}

StandardProjectile* StandardTower::FireShot(const Ref<Object>& tmpl, float base, int damageType, bool canCrit) {
  StandardProjectile* p = nullptr;
  Launch(tmpl, &p);
  if (!p) return nullptr;
  p->damageType = damageType;
  // Damage and crit flag are written on every shot, so values stored in the template have no
  // effect.
  p->iscrit = false;
  p->damage = base;
  if (canCrit && Default) {
    CritResult r = RollCrit(*Default, base);
    p->damage = r.value;
    p->iscrit = r.crit;
  }
  return p;
}

StandardProjectile* StandardTower::SkillShot(float value, int damageType) {
  if (!SkillProj || !Default) return nullptr;
  // Skill shots roll for a crit only if the record allows it, while the plain attack below always
  // rolls.
  return FireShot(SkillProj, value, damageType, Default->CanSkillCrit);
}

void StandardTower::Attack() {
  if (!ProjPrefab || !Default) return;
  FireShot(ProjPrefab, Default->damage, Default->damageType, true);
  Default->AttackCount += 1;
}

void StandardTower::Skill() {
  if (!Default) return;
  SkillShot(Default->PsySkilldamage, 1);
}

void StandardTower::ValidateData(std::vector<DataProblem>& problems) const {
  // Catches a reference to a whole unit where a shot belongs: a template with a tower or enemy
  // record would put another unit on the board at each cast.
  if (SkillProj && (SkillProj->GetComponent<TowerDefault>() || SkillProj->GetComponent<EnemyDefault>()))
    problems.push_back({"SkillProj", "expected a template of a shot or a skill effect, got the tower or enemy \"" +
                                         SkillProj->name + "\""});
}

TD_FIELDS_OF(StandardTower, Behaviour)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(SkillProj) TD_FIELD(target) TD_FIELD(isAttacking)
TD_FIELDS_END

}  // namespace td
