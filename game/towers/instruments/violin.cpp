/*
 * Keeps two kinds of target: the standard one for ordinary shots and a list of up to three for the
 * tapped skill. Update refreshes both before it fires the skill, unless the tower is suspended. A
 * tap only raises CanPlaySkill; the next active Update sends the shots, empties the bar and clears
 * both skill flags.
 */
#include "game/towers/instruments/violin.h"

#include <cmath>

#include "engine/core/reflect_define.h"
#include "game/enemies/PathFollower.h"
#include "game/match/SceneNames.h"

namespace td {

void ViolinTower::Start() {
  StandardTower::Start();
  towerRenderer = GetComponent<SpriteRenderer>();
}

void ViolinTower::Update() {
  if (Suspended()) return;
  Find3NearestToEndTargets();
  FindNearestToEndTarget();
  if (target && !isAttacking) StartRoutine(AttackRoutine());
  if (Default->SkillReady) Flashing();
  if (CanPlaySkill) {
    // Flashing may have just lowered the alpha and is not called again once SkillReady is false,
    // so without this the tower could stay partly faded.
    ResetFlashing();
    Skill();
    Default->CD = 0;
    CanPlaySkill = false;
    Default->SkillReady = false;
  }
}

void ViolinTower::Find3NearestToEndTargets() {
  if (!Default) return;
  struct Entry {
    Object* enemy;
    float left;
  };
  std::vector<Entry> list;
  const float range = Default->attackRange;
  engine().scene().ForEachWithTag(tags::Enemy, [&](Object& e) {
    if (e.pendingDestroy() || DistanceTo(e) > range) return;
    auto* path = e.GetComponent<PathFollower>();
    if (!path) return;
    // Keeps the list sorted as it grows. With 2, 5 and 9 held, a new 5 goes ahead of the old one
    // and the 9 drops off the end.
    auto at = list.begin();
    while (at != list.end() && at->left < path->movedistance) ++at;
    list.insert(at, {&e, path->movedistance});
    if (list.size() > kSkillTargets) list.pop_back();
  });
  targets.clear();
  for (const Entry& e : list) targets.emplace_back(e.enemy);
}

void ViolinTower::Attack() {
  if (!Default) return;
  if (ProjPrefab) FireShot(ProjPrefab, Default->damage, 1, true);
  Default->AttackCount += 1;
}

void ViolinTower::Skill() {
  if (!SkillProj || !Default) return;
  // Skill damage of 200 with a Timer share of 0.5 gives 300.
  const float base = Default->MagicSkilldamage * (Default->TimerDamageAdd + 1);
  for (const Ref<Object>& enemy : targets) {
    if (!enemy) continue;
    // SetTarget ties each shot to its own enemy from the list, whatever the tower's standard
    // target is.
    if (StandardProjectile* p = FireShot(SkillProj, base, 1, Default->CanSkillCrit)) p->SetTarget(enemy.get());
  }
}

void ViolinTower::OnTap() {
  if (Default && Default->CD >= Default->MAXCD && target) CanPlaySkill = true;
}

void ViolinTower::Flashing() {
  if (!towerRenderer) return;
  towerRenderer->color.a = ReadyFlashAlpha(Time::time());
}

void ViolinTower::ResetFlashing() {
  if (towerRenderer) towerRenderer->color.a = 1;
}

TD_FIELDS_OF(ViolinTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(hitSound) TD_FIELD(bonus) TD_FIELD(towerRenderer)
  TD_FIELD(CanPlaySkill) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab) TD_FIELD(SkillProj) TD_FIELD(target)
  TD_FIELD(targets) TD_FIELD(isAttacking)
TD_FIELDS_END

TD_FIELDS_OF(ViolinProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

TD_FIELDS_OF(ViolinSkill, ViolinProjectile)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
