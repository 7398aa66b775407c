/*
 * Runs a tower that fires at a fixed pace and can freeze the match, together with its exploding
 * bullet. Update works out the damage and holds the freeze, AttackRoutine fires and gathers
 * energy, and OnTap starts the Clock routine. They meet in isSkilling: Clock sets and clears it,
 * AttackRoutine picks the bullet by it, and Update keeps the energy at zero and the match flag
 * raised while it is true. ClockSkill can burst from several paths, and exploded_ limits it to one
 * burst.
 */
#include "game/towers/devices/clock.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/reflect_define.h"
#include "game/enemies/Enemy.h"
#include "game/match/SceneNames.h"

namespace td {

// The tower's own reference wins over the one in its record. The result is null when neither is
// set, so callers check it.
GameData* ClockTower::Match() const {
  if (gameData) return gameData.get();
  return Default ? Default->gameData.get() : nullptr;
}

void ClockTower::PlayAtTower(const SoundRef& clip) {
  if (clip) engine().audio().PlayClipAtPoint(clip, object().position());
}

void ClockTower::Start() {
  StandardTower::Start();
  if (auto* r = GetComponent<SpriteRenderer>()) towerRenderer = r;
  Camera* cam = Camera::main();
  if (cam && !cam->isBuiltIn()) mainCamera = cam;
}

void ClockTower::Update() {
  if (!Default) return;
  // Attack speed goes into the damage because the pace is fixed: damage 40 at speed 1.5 gives 60 a
  // shot. Worked out before the early return, so the values stay current while the tower is down
  // or banned.
  clockdamage = Default->damage * Default->attackSpeed;
  clockskilldamage = Default->attackSpeed * Default->PsySkilldamage;
  if (Default->isDown || Default->beBan) return;
  // A target still in range is kept here; AttackRoutine chooses anew before each shot.
  if (!TargetInRange()) FindNearestToEndTarget();
  if (target && !isAttacking) StartRoutine(AttackRoutine());
  if (Default->SkillReady) Flashing();
  if (isSkilling) {
    // Comes after Flashing, so the tower is fully opaque during the stop even if the ready flag
    // was still set this frame.
    ResetFlashing();
    Default->CD = 0;
    Default->SkillReady = false;
    // Held every frame: the stop lasts even if something else (another Clock's stop ending)
    // clears the flag meanwhile.
    if (GameData* g = Match()) g->isclock = true;
  }
}

Routine ClockTower::AttackRoutine() {
  isAttacking = true;
  while (TargetInRange() && !Default->beBan) {
    FindNearestToEndTarget();
    FaceTarget();
    if (isSkilling) {
      Skill();
      PlayAtTower(isplaysound2 ? clockSound2 : clockSound1);
      isplaysound2 = !isplaysound2;
    } else {
      // With MAXCD 10 and attackCDAdd 3 the fourth shot brings CD to 12, since it is not capped,
      // and the fifth raises SkillReady. OnTap tests CD itself, so a tap already works after the
      // fourth.
      Attack();
      // The shot that finds the bar already full raises the ready flag, one shot after it filled.
      if (Default->CD < Default->MAXCD) Default->CD += Default->attackCDAdd;
      else Default->SkillReady = true;
    }
    co_await Wait(kShotInterval);
    // The record may have gone during the wait, and the loop condition reads it.
    if (!Default) break;
  }
  // Lets Update start a new routine once there is a target again.
  isAttacking = false;
}

void ClockTower::Attack() {
  if (!Default) return;
  if (ProjPrefab) FireShot(ProjPrefab, clockdamage, 1, true);
  Default->AttackCount += 1;
}

void ClockTower::Skill() {
  if (!Default || !SkillProj) return;
  StandardProjectile* p = FireShot(SkillProj, clockskilldamage, 1, Default->CanSkillCrit);
  // Only the mark is removed; damage raised by a crit roll stays raised.
  if (p) p->iscrit = false;  // a burst shows no crit mark
}

bool ClockTower::AreEnemiesAlive() const { return FindWithTag(tags::Enemy) != nullptr; }

void ClockTower::OnTap() {
  if (!Default || Default->CD < Default->MAXCD || !AreEnemiesAlive()) return;
  // Makes the first shot of each stop sound clockSound1, after which the two clips alternate.
  isplaysound2 = false;
  StartRoutine(Clock());
}

Routine ClockTower::Clock() {
  PlayAtTower(stopSound);
  if (GameData* g = Match()) g->isclock = true;
  isSkilling = true;
  co_await Wait(stoptime);
  isSkilling = false;
  if (GameData* g = Match()) g->isclock = false;
}

void ClockTower::OnDestroy() {
  // Lowers the flag whoever raised it; another Clock that is active in its own stop raises it
  // again in its Update.
  if (GameData* g = Match(); g && g->isclock) g->isclock = false;
}

void ClockTower::Flashing() {
  if (!towerRenderer) return;
  towerRenderer->color.a = ReadyFlashAlpha(Time::time());
}

void ClockTower::ResetFlashing() {
  if (towerRenderer) towerRenderer->color.a = 1;
}

void ClockSkill::Update() {
  // A bullet whose target is gone bursts where it is.
  if (!object().pendingDestroy() && !target) Explode();
  StandardProjectile::Update();
}

void ClockSkill::Hit(Object&) {
  // The destruction leads to OnDestroy, which calls Explode as well; whichever call comes first
  // does the burst.
  Destroy(&object());
  PlayHitEffects();
  Explode();
}

void ClockSkill::OnDestroy() { Explode(); }

void ClockSkill::Explode() {
  if (exploded_) return;
  // Set before any damage is dealt, so nothing that the hits set off can make this bullet burst
  // again.
  exploded_ = true;
  const Vec3 here = object().position();
  if (ClockBom) Instantiate(*ClockBom, here, 0);
  // The enemies as they are now: the burst may kill some and change their tags.
  for (Object* e : FindGameObjectsWithTag(tags::Enemy)) {
    // The edge is exclusive: an enemy at 1.9 units is hit, one at exactly 2 is not.
    if (e->pendingDestroy() || Distance2D(e->position(), here) >= kBlastRadius) continue;
    Enemy* enemy = e->GetComponent<Enemy>();
    if (!enemy) continue;
    // Each enemy takes the full damage with no falloff, so 60 against three enemies sends 60 to
    // each. The credit is what TakeDamage reports.
    Credit(enemy->TakeDamage(damage, 1));
    ApplyItems(*e);
  }
}

TD_FIELDS_OF(ClockTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(clockSound2) TD_FIELD(clockSound1) TD_FIELD(stopSound)
  TD_FIELD(isplaysound2) TD_FIELD(bonus) TD_FIELD(towerRenderer) TD_FIELD(isSkilling) TD_FIELD(enemyLayer)
  TD_FIELD(ProjPrefab) TD_FIELD(SkillProj) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(clockdamage)
  TD_FIELD(clockskilldamage) TD_FIELD(gameData) TD_FIELD(stoptime) TD_FIELD(mainCamera)
TD_FIELDS_END

TD_FIELDS_OF(ClockProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

TD_FIELDS_OF(ClockSkill, StandardProjectile)
  TD_INHERIT
  TD_FIELD(ClockBom)
TD_FIELDS_END

}  // namespace td
