#include "game/towers/devices/phone.h"

#include <cmath>
#include <vector>

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

bool PhoneTower::Held() const {
  return Default && ((Default->gameData && Default->gameData->isclock) || Default->beBan);
}

Routine PhoneTower::AttackRoutine() {
  isAttacking = true;
  while (TargetInRange() && !Held()) {
    FindNearestToEndTarget();
    FaceTarget();
    if (Default->CD < Default->MAXCD) {
      Attack();
      Default->CD += Default->attackCDAdd;
      co_await Cadence(1);
      if (!Default) break;
      continue;
    }
    // The burst: passes over the enemies as they are at the start of each pass, one shot each,
    // until maxBullets are out or a pass finds nobody to shoot.
    int fired = 0;
    bool shot = true;
    while (shot && fired < maxBullets) {
      std::vector<Ref<Object>> snapshot;
      for (Object* e : FindGameObjectsWithTag(tags::Enemy)) snapshot.emplace_back(e);
      shot = false;
      for (const Ref<Object>& e : snapshot) {
        if (fired >= maxBullets) break;
        // Gone, dying or out of reach since the snapshot: skipped.
        if (!e || e->pendingDestroy() || e->tag() != tags::Enemy) continue;
        if (DistanceTo(*e) >= Default->attackRange) continue;
        target = e;
        Skill();
        shot = true;
        fired += 1;
        co_await Cadence(0.2);
        // The clock stop and a ban freeze the burst where it is.
        if (Default && Held()) co_await While([this] { return Held(); });
        if (!Default) {
          isAttacking = false;
          co_return;
        }
      }
    }
    Default->CD = 0;
    co_await Cadence(1);
    if (!Default) break;
  }
  isAttacking = false;
}

void PhoneTower::Skill() {
  if (!SkillProj || !Default) return;
  FireShot(SkillProj, Default->PsySkilldamage, Default->damageType, true);
}

void PhoneProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void PhoneProjectile::Update() {
  const bool homing = target && !object().pendingDestroy();
  const Vec3 from = object().position();
  StandardProjectile::Update();
  if (!homing) return;
  const Vec3 step = object().position() - from;
  if (step.x == 0 && step.y == 0) return;
  object().SetRotation(std::atan2(step.y, step.x) * kRadToDeg + 90);
}

TD_FIELDS_OF(PhoneTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab) TD_FIELD(SkillProj)
  TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(gameData) TD_FIELD(maxBullets)
TD_FIELDS_END

TD_FIELDS_OF(PhoneProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

}  // namespace td
