/*
 * Runs two attacks through one routine: blows on every enemy in range, or a beam whose damage per
 * second climbs while it holds one enemy. Update keeps the target valid and starts AttackRoutine
 * when isAttacking is false; the routine asks AreaGoesOn or BeamGoesOn before each step and clears
 * the flag as it ends. The heat lives in lineDamage between ticks, and choosing a target sets it
 * back to zero. The damage of both attacks is summed in Totaldamage.
 */
#include "game/towers/planets/sun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect_define.h"
#include "game/bonds/FireOnEnemy.h"
#include "game/match/SceneNames.h"

namespace td {

void SunTower::Start() {
  StandardTower::Start();
  addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  InitializeFireLaser();
}

void SunTower::InitializeFireLaser() {
  // A template without its beam is refused when the data is read (see ValidateData).
  if (!laserLine) return;
  LineRenderer& l = *laserLine;
  // A material set in the template is kept, while the colours, texture settings and widths below
  // are overwritten.
  if (l.material.empty()) l.material = "additive";
  l.colorKeys = {{{1, 0.6f, 0.1f, 1}, 0}, {{1, 0.2f, 0, 1}, 0.4f}, {{1, 0, 0, 1}, 0.8f}};
  l.alphaKeys = {{1, 0}, {1, 0.9f}, {0.2f, 0.95f}, {0, 1}};
  l.textureMode = 1;
  l.textureScale = {1, 5};
  l.startWidth = l.endWidth = 0.1f;
}

// A target that is about to be destroyed can still be referenced, so it is ruled out here along
// with one whose tag has changed.
bool SunTower::TargetIsEnemy() const { return target && !target->pendingDestroy() && target->tag() == tags::Enemy; }

void SunTower::Update() {
  if (Suspended()) return;
  if (!TargetInRange() || !TargetIsEnemy()) {
    // Cleared first, so a search that finds nobody cannot leave the old target in place. Without a
    // target this branch runs each frame that is not suspended, which also keeps the beam hidden.
    target = nullptr;
    FindNearestToEndTarget();
  }
  if (target && !isAttacking) StartRoutine(AttackRoutine());
}

void SunTower::HideBeam() { ShowBeam(false); }

void SunTower::ShowBeam(bool on) {
  if (laserLine && laserLine->enabled() != on) laserLine->SetEnabled(on);
}

void SunTower::FindNearestToEndTarget() {
  // A new choice always starts the beam cold.
  lineDamage = 0;
  if (laserLine) laserLine->startWidth = kThinWidth;
  HideBeam();
  StandardTower::FindNearestToEndTarget();
}

bool SunTower::AreaGoesOn() const {
  return Default && isAreaAttack && TargetInRange() && !(Default->gameData && Default->gameData->isclock);
}

bool SunTower::BeamGoesOn() const {
  return Default && !isAreaAttack && TargetInRange() && !(Default->gameData && Default->gameData->isclock) &&
         !Default->beBan;
}

Routine SunTower::AttackRoutine() {
  isAttacking = true;
  // Handed over once, as the routine starts, and not again at each blow or tick.
  if (addbufftoEnemy && Default) addbufftoEnemy->specialBuffs = Default->specialBuffs;
  while (AreaGoesOn()) {
    HideBeam();
    if (AreaPrefab) {
      Object* ring = Instantiate(*AreaPrefab, object().position(), object().rotation(), &object());
      // A range of 50 gives the ring a scale of 5.
      if (auto* grow = ring->GetComponent<ChangeScale>()) grow->scale = Default->attackRange * 0.1f;
    }
    AreaAttack();
    co_await Cadence(1);
  }
  // Once out of the blows it never returns to them: a switch back waits for a new routine.
  while (BeamGoesOn()) {
    ShowBeam(true);
    FaceTarget();
    Attack();
    if (!Default) break;
    // Heat is added after the tick, so the first one on a new target deals nothing. With damage
    // 100 it gains 2 a tick and stops at 1000, after 500 ticks.
    lineDamage = std::min(lineDamage + Default->damage / 50, Default->damage * 10);
    if (laserLine) laserLine->startWidth = std::min(laserLine->startWidth + 0.002f, kMaxGrowWidth);
    co_await Cadence(0.01);
  }
  // Update starts no new routine until this is cleared; the next one then picks its loop by the
  // mode set at that time.
  isAttacking = false;
}

// Reads Default unchecked, so callers must have tested it, as Attack does. The zero for an enemy
// that is not burning lets the caller skip the second blow.
float SunTower::BurnShare(const Object* burning, float value) const {
  if (!burning || !burning->GetComponent<FireOnEnemy>()) return 0;
  return value * Default->FireDamageRate;
}

void SunTower::Attack() {
  if (!Default) return;
  // The target can be lost between the routine's check and this tick; the beam then goes cold
  // instead of keeping its heat for the next enemy.
  if (!TargetIsEnemy()) {
    attackTimer = 0;
    lineDamage = 0;
    if (laserLine) laserLine->startWidth = kThinWidth;
    return;
  }
  const float t = Time::time();
  if (laserLine) {
    LineRenderer& l = *laserLine;
    l.SetPosition(0, object().position());
    l.SetPosition(1, target->position());
    // A triangle wave from 0 up to 0.2 and back, once every 0.08 seconds.
    const float pulse = 0.2f - std::abs(std::fmod(5 * t, 0.4f) - 0.2f);
    // The zero test avoids a division by zero. Once lineDamage is twice the damage, heat is 0.4
    // and the width stays at its cap of 0.5, whatever the pulse.
    const float heat = Default->damage != 0 ? lineDamage / Default->damage * 0.2f : 0;
    l.startWidth = std::min(pulse + heat + 0.1f, 0.5f);
    l.textureOffset = {0, 2 * t};
    l.startColor = {1, 0, 0, 1};
    l.endColor = {1, 1, 1, 1};
    l.endWidth = kThinWidth;
  }
  const float dt = Time::deltaTime();
  attackTimer += dt;
  Enemy* enemy = target->GetComponent<Enemy>();
  // Remembered for AreaAttack, which looks at this enemy for the burn even after the mode has
  // changed.
  currentarget = enemy;
  if (!enemy) return;
  if (addbufftoEnemy) addbufftoEnemy->Addbuff(target.get());
  // lineDamage is per second, so it is scaled by the frame time: 500 over a frame of 0.02 seconds
  // deals 10.
  Default->Totaldamage += enemy->TakeDamage(lineDamage * dt, Default->damageType);
  if (float burn = BurnShare(target.get(), lineDamage * dt); burn > 0)
    Default->Totaldamage += enemy->TakeDamage(burn, Default->damageType);
  Default->TotaldamageShow = Default->Totaldamage;
}

void SunTower::AreaAttack() {
  if (!Default) return;
  // One blow counts as one attack, however many enemies it strikes.
  Default->AttackCount += 1;
  const Vec3 here = object().position();
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, here);
  const Object* beamed = currentarget ? &currentarget->object() : nullptr;
  for (Object* e : FindGameObjectsWithTag(tags::Enemy)) {
    if (!e->GetComponent<Enemy>() || Distance2D(e->position(), here) >= Default->attackRange) continue;
    if (addbufftoEnemy) addbufftoEnemy->Addbuff(e);
    // Rolled for each enemy on its own. MagicSkilldamage 100 and damage 50 give 140 before the
    // crit; the flash appears three quarters of the way from the tower to the enemy.
    CritResult hit = RollCrit(*Default, Default->MagicSkilldamage + 0.8f * Default->damage);
    // Past a certain crit chance every blow crits, and then no flash is shown.
    if (hit.crit && Default->CritRate <= 100 && critEffect)
      Instantiate(*critEffect, here * 0.25f + e->position() * 0.75f, 0);
    // Looked up and tested again because Addbuff has run since the first check and may have
    // changed the enemy.
    Enemy* enemy = e->GetComponent<Enemy>();
    if (!enemy || e->tag() != tags::Enemy) continue;
    Default->Totaldamage += enemy->TakeDamage(hit.value, Default->damageType);
    // A burning beam target fans the flames of every blow.
    if (currentarget && beamed && beamed->GetComponent<FireOnEnemy>())
      Default->Totaldamage += enemy->TakeDamage(hit.value * Default->FireDamageRate, Default->damageType);
    Default->TotaldamageShow = Default->Totaldamage;
  }
}

void SunTower::ValidateData(std::vector<DataProblem>& problems) const {
  StandardTower::ValidateData(problems);
  // The other methods skip the beam when it is absent, so this entry is what makes the lack of one
  // known.
  if (!laserLine) problems.push_back({"laserLine", "LaserLine未分配! expected the fire beam, a LineRenderer on the tower"});
}

double SunTower::SustainedRate() const {
  // Default may not be set yet when the rate is asked for, so the component on the same object
  // serves instead. In area mode a BasicattackSpeed of 1.5 gives 3.
  const TowerDefault* d = Default ? Default.get() : GetComponent<TowerDefault>();
  if (!d) return 0;
  return isAreaAttack ? 2 * d->BasicattackSpeed : 3;
}

TD_FIELDS_OF(SunTower, AttackModeTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(attackTimer)
  TD_FIELD(lineDamage) TD_FIELD(currentarget) TD_FIELD(laserWidth) TD_FIELD(critEffect) TD_FIELD(AreaPrefab)
  TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(hitSound) TD_FIELD(isAreaAttack) TD_FIELD(laserLine)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
