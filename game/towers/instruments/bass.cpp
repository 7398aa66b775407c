/*
 * Builds the tower's two kinds of attack from the numbers held in Default. A normal attack is one
 * shot from FireShot, while the skill instantiates a wave and then fills in its fields. In both,
 * WithMassacre works on the damage after the crit roll.
 */
#include "game/towers/instruments/bass.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/bonds/StatBonuses.h"
#include "game/match/SceneNames.h"

namespace td {

float BassTower::WithMassacre(float damage) const {
  // Only the presence of a MassacreBonus counts; the rate itself comes from Default. At a rate of
  // 0.25, 40 damage becomes 50.
  if (!Default || !GetComponent<MassacreBonus>()) return damage;
  return damage + damage * Default->MassacreDamageRate;
}

void BassTower::Attack() {
  if (!ProjPrefab || !Default) return;
  if (StandardProjectile* p = FireShot(ProjPrefab, Default->damage, 1, true)) p->damage = WithMassacre(p->damage);
  Default->AttackCount += 1;
}

void BassTower::Skill() {
  if (!ProjPrefab || !skillPrefab || !Default) return;
  Object* o = Instantiate(*skillPrefab, object().position(), object().rotation() + 90);
  auto* wave = o->GetComponent<BassSkill>();
  if (!wave) return;
  wave->towerDefault = Default;
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
  // The wave's lifetime grows with the range: a range of 5 gives 0.5.
  wave->Destroytime = Default->attackRange / 10;
  if (!wave->hasSet) {
    wave->target = target;
    wave->hasSet = true;
  }
  wave->damageType = 1;
  wave->iscrit = false;
  wave->damage = Default->PsySkilldamage;
  if (Default->CanSkillCrit) {
    CritResult r = RollCrit(*Default, Default->PsySkilldamage);
    wave->damage = r.value;
    wave->iscrit = r.crit;
  }
  // Comes after the roll, so a crit's extra damage is raised as well.
  wave->damage = WithMassacre(wave->damage);
  Default->AttackCount += 1;
}

TD_FIELDS_OF(BassTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(skillPrefab) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(isSkill) TD_FIELD(hitSound)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

TD_FIELDS_OF(BassProjectile, StandardProjectile)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(BassSkill, StraightWave)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
