/*
 * Picks the healthiest enemy in range, fires the magazine round by round, and adds one skill round
 * before reloading. The tower copies its execution threshold, and for the skill round its health
 * share, onto the bullet, because Hit runs on the bullet and reads them there. Hit deals the
 * damage first and then tests the health that is left against the threshold.
 */
#include "game/towers/guns/sniper.h"

#include "engine/core/reflect_define.h"
#include "game/bonds/SniperBonus.h"
#include "game/match/SceneNames.h"

namespace td {

void SniperTower::Start() {
  OneByOneGun::Start();
  if (auto* b = GetComponent<SniperBonus>()) Sniper = b;
}

void SniperTower::AfterFrameStep() {
  if (target && Sniper) Sniper->target = target;
}

void SniperTower::FindHealthenemy() {
  if (!Default) return;
  Object* chosen = nullptr;
  float best = 0;
  const float range = Default->attackRange;
  engine().scene().ForEachWithTag(tags::Enemy, [&](Object& e) {
    if (e.pendingDestroy() || DistanceTo(e) > range) return;
    auto* stats = e.GetComponent<EnemyDefault>();
    if (stats && stats->currentHealth > best) {
      best = stats->currentHealth;
      chosen = &e;
    }
  });
  // Set even when nothing qualified, so an earlier target that has left the range is dropped.
  target = chosen;
}

Routine SniperTower::FireStep() {
  // With CD at 3, three normal rounds bring it to 0 and the fourth pass lands here.
  if (Default->CD <= 0) {
    // The extra round after the magazine; it takes no round off.
    Skill();
    co_await Cadence(1);
    StartRoutine(Reloading());
    co_await Cadence(1);
  } else {
    Attack();
    Default->CD -= 1;
    co_await Cadence(1);
  }
}

void SniperTower::Arm(StandardProjectile* p, bool withSkillShare) const {
  auto* round = p ? p->object().GetComponent<SniperProjectile>() : nullptr;
  // A bullet without a SniperProjectile still flies, just without these values.
  if (!round) return;
  round->killRate = killRate;
  if (withSkillShare) round->adddamagerate = adddamagerate;
}

void SniperTower::Attack() {
  if (!ProjPrefab || !Default) return;
  StandardProjectile* p = FireBullet(ProjPrefab);
  Arm(p, false);
  CritResult r = RollCrit(*Default, Default->damage);
  if (p) {
    p->damageType = Default->damageType;
    // Both bonds add to the same rolled value instead of multiplying each other: 100 with 0.2 and
    // 0.1 gives 130, not 132.
    p->damage = r.value + r.value * Default->SniperDamageAdd + r.value * Default->GunDamageAdd;
    p->iscrit = r.crit;
  }
  Default->AttackCount += 1;
}

void SniperTower::Skill() {
  if (!SkillProj || !Default) return;
  StandardProjectile* p = FireBullet(SkillProj);
  Arm(p, true);
  CritResult s = RollIf(Default->CanSkillCrit, Default->PsySkilldamage);
  if (!p) return;
  p->iscrit = s.crit;
  p->damageType = 1;
  p->damage = s.value + s.value * Default->SniperDamageAdd + s.value * Default->GunDamageAdd;
}

void SniperProjectile::Hit(Object& enemy) {
  Destroy(&object());
  if (iscrit) ShowCrit(enemy);
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    EnemyDefault* stats = e->enemyDefault.get();
    const float maxHealth = stats ? stats->maxHealth : 0.f;
    ApplyItems(enemy);
    const float ignore = towerDefault ? towerDefault->BigkillerIgnoreRate : 0.f;
    // With 300 damage, 2000 maximum health and a share of 0.05, the skill round passes 300 + 100 =
    // 400.
    float taken = isSkill ? e->ignoreDefenceTakeDamage(damage + maxHealth * adddamagerate, 3, ignore)
                          : e->ignoreDefenceTakeDamage(damage, damageType, ignore);
    // What is left of an enemy at or below the threshold goes too, and counts as this round's.
    if (stats && maxHealth > 0 && stats->currentHealth / maxHealth <= killRate) {
      // At a killRate of 0.1, an enemy left with 80 of 1000 health is at 0.08, so those 80 join
      // the credited damage.
      taken += stats->currentHealth;
      e->Die();
    }
    Credit(taken);
  }
  PlayHitEffects();
}

TD_FIELDS_OF(SniperTower, OneByOneGun)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(SkillProj) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(isReloading) TD_FIELD(killRate)
  TD_FIELD(Reloadingtime) TD_FIELD(hitSound) TD_FIELD(ReloadingSound) TD_FIELD(adddamagerate) TD_FIELD(Sniper)
TD_FIELDS_END

TD_FIELDS_OF(SniperProjectile, GunProjectile)
  TD_INHERIT TD_FIELD(killRate) TD_FIELD(adddamagerate)
TD_FIELDS_END

}  // namespace td
