/*
 * Fires single-target shots and, as the skill, drops a burst that strikes the crowd around the
 * target. The tower fills in the burst's damage and radius right after creating it; the burst's
 * Start then reads them, deals everything in one pass and swells away. Splashing shots share that
 * ending through Swell, while plain ones are destroyed on impact.
 */
#include "game/towers/instruments/harmonica.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"
#include "game/towers/core/EnemiesAround.h"

namespace td {

namespace {

// Adds the step to every axis ten times and then destroys the object, so nothing may count on the
// object after about 0.1 s. A step of 0.3 turns a scale of 1 into 4.
Routine Swell(Behaviour& self, float step) {
  Object& o = self.object();
  for (int i = 0; i < 10; ++i) {
    o.localScale += Vec3{step, step, step};
    co_await Wait(0.01);
  }
  Destroy(&o);
}

}  // namespace

void HarmonicaTower::Skill() {
  if (!SkillProj || !target || !Default) return;
  Object* o = Instantiate(*SkillProj, target->position(), object().rotation());
  auto* burst = o->GetComponent<HarmonicaSkill>();
  if (!burst) return;
  burst->towerDefault = Default;
  burst->damage = Default->MagicSkilldamage;
  // One roll serves the whole burst, and the health share added later in ApplyKnockback is not
  // multiplied by it.
  if (Default->CanSkillCrit) burst->damage = RollCrit(*Default, Default->MagicSkilldamage).value;
  burst->attackRange = 2;
}

void HarmonicaProjectile::OnTriggerEnter(Collider& other) {
  if (hasHit_) return;
  StandardProjectile::OnTriggerEnter(other);
}

void HarmonicaProjectile::Hit(Object& enemy) {
  hasHit_ = true;
  if (!isSkill) Destroy(&object());
  if (iscrit) ShowCrit(enemy);
  const float ignore = towerDefault ? towerDefault->BigkillerIgnoreRate : 0.f;
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    if (!isSkill) {
      ApplyItems(enemy);
      Credit(e->ignoreDefenceTakeDamage(damage, damageType, ignore));
    } else {
      // The share comes from the struck enemy's maximum health, not from each neighbour's: with
      // 1000 health and damage 50, everyone in the circle is hit for 80 before defences.
      const float m = e->enemyDefault ? e->enemyDefault->maxHealth : 0.f;
      for (Object* near : EnemiesAround(object().position(), 2)) {
        StartRoutine(changescale());
        Enemy* other = near->GetComponent<Enemy>();
        if (!other) continue;
        ApplyItems(*near);
        Credit(other->ignoreDefenceTakeDamage(0.03f * m + damage, damageType, ignore));
      }
    }
  }
  PlayHitEffects();
}

Routine HarmonicaProjectile::changescale() { return Swell(*this, 0.3f); }

void HarmonicaSkill::Start() {
  // DetectEnemies hands out item buffs through this bridge, so it has to be found first.
  if (!addbufftoEnemy) addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  DetectEnemies();
  StartRoutine(changescale());
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

void HarmonicaSkill::DetectEnemies() {
  for (Object* e : EnemiesAround(object().position(), attackRange)) ApplyKnockback(*e);
}

void HarmonicaSkill::ApplyKnockback(Object& enemy) {
  Enemy* e = enemy.GetComponent<Enemy>();
  if (!e) return;
  const float maxHealth = e->enemyDefault ? e->enemyDefault->maxHealth : 0.f;
  const float taken = e->TakeDamage(damage + 0.05f * maxHealth, 2);
  // The blow lands even when the tower is gone; only the credit and the item buffs need its
  // record.
  if (!towerDefault) return;
  towerDefault->Totaldamage += taken;
  towerDefault->TotaldamageShow = towerDefault->Totaldamage;
  if (addbufftoEnemy) {
    addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
    addbufftoEnemy->Addbuff(&enemy);
  }
}

Routine HarmonicaSkill::changescale() { return Swell(*this, 0.25f); }

TD_FIELDS_OF(HarmonicaTower, StandardTower)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(HarmonicaProjectile, StandardProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(hitSound) TD_FIELD(isSkill) TD_FIELD(iscrit) TD_FIELD(critEffect)
  TD_FIELD(towerDefault) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

TD_FIELDS_OF(HarmonicaSkill, Behaviour)
  TD_FIELD(attackRange) TD_FIELD(damage) TD_FIELD(addbufftoEnemy) TD_FIELD(towerDefault)
  TD_FIELD(hitSound)
TD_FIELDS_END

}  // namespace td
