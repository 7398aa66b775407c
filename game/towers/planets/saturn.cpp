/*
 * Shoots while the bar charges and sends waves for a timed window once it is full. EnergyStep
 * chooses by CD alone, and since SkillTimer sets CD back to zero only at its end, each step until
 * then sends a wave. Those steps also start SkillTimer again, and isSkill makes the extra ones
 * return at once.
 */
#include "game/towers/planets/saturn.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/bonds/StatBonuses.h"
#include "game/match/SceneNames.h"

namespace td {

float SaturnTower::WithMassacre(float damage) const {
  if (!Default || !GetComponent<MassacreBonus>()) return damage;
  // Damage 100 at a rate of 0.25 becomes 125.
  return damage + damage * Default->MassacreDamageRate;
}

void SaturnTower::EnergyStep() {
  if (Default->CD < Default->MAXCD) {
    // Energy comes before the shot: with MAXCD 100 and a gain of 25, the fourth shot fills the bar
    // and the fifth step opens the window.
    Default->CD += Default->attackCDAdd;
    Attack();
  } else {
    StartRoutine(SkillTimer());
    Skill();
  }
}

Routine SaturnTower::SkillTimer() {
  if (isSkill) co_return;  // one window at a time
  isSkill = true;
  // The hold is checked only as each second begins; a second already running is waited out.
  for (int i = 0; i < kWindowSeconds; ++i) {
    while (Default && Default->gameData && Default->gameData->isclock && Default->beBan) co_await NextFrame();
    co_await Wait(1);
  }
  isSkill = false;
  if (Default) Default->CD = 0;
}

void SaturnTower::Attack() {
  if (!Default) return;
  if (ProjPrefab)
    if (StandardProjectile* p = FireShot(ProjPrefab, Default->damage, 1, true)) p->damage = WithMassacre(p->damage);
  Default->AttackCount += 1;
}

void SaturnTower::Skill() {
  if (!ProjPrefab || !skillPrefab || !Default) return;
  Object* o = Instantiate(*skillPrefab, object().position(), object().rotation() + 90);
  auto* wave = o->GetComponent<SaturnSkill>();
  if (!wave) return;
  wave->towerDefault = Default;
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
  wave->Destroytime = Default->attackRange / 10;
  wave->SetTarget(target.get());
  wave->damageType = 2;
  wave->damage = Default->MagicSkilldamage;
  wave->iscrit = false;
  if (Default->CanSkillCrit) {
    const CritResult r = RollCrit(*Default, Default->MagicSkilldamage);
    wave->damage = r.value;
    wave->iscrit = r.crit;
  }
  // Applied after the crit roll, so the bonus also raises the extra damage of a crit.
  wave->damage = WithMassacre(wave->damage);
  Default->AttackCount += 1;
}

TD_FIELDS_OF(SaturnTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(skillPrefab) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(isSkill) TD_FIELD(hitSound)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

TD_FIELDS_OF(SaturnProjectile, StandardProjectile)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(SaturnSkill, StraightWave)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
