/*
 * Turns bond levels into tower bonuses, with one ApplyLevel per bond and small tables indexed by
 * level. A null from RowFor leaves the earlier values standing, and the gun's switch does the same
 * in its default case. Results are assigned, never added to what is there, so repeated passes do
 * not pile up. Two bonuses also depend on live counts, of enemies and of attacks, and can change
 * while the level stays the same.
 */
#include "game/bonds/StatBonuses.h"

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

void SummonBonus::ApplyLevel(int level) {
  static const float kRate[] = {0, 0.2f, 0.4f, 0.6f};
  const float* v = RowFor(kRate, level);
  if (!v) return;
  SummonRateAdd = *v;
  towerDefault->SummonRate = SummonRateAdd;
}

void BigkillBonus::ApplyLevel(int level) {
  struct Row { float ignore, crit; };
  // Each row pairs both values for one level, so they change together: level 2 gives 0.35 and 30.
  static const Row kRows[] = {{0, 0}, {0.2f, 15}, {0.35f, 30}, {0.5f, 45}, {0.7f, 60}};
  const Row* r = RowFor(kRows, level);
  if (!r) return;
  IgnoreRate = r->ignore;
  CritRate = r->crit;
  towerDefault->BigkillerIgnoreRate = IgnoreRate;
  towerDefault->BigkillerIgnoreCritRate = CritRate;
}

void ShootBonus::ApplyLevel(int level) {
  // Level 0 holds 1, not 0, because the value is a multiplier and must leave damage unchanged.
  static const float kMultiplier[] = {1, 2, 3, 4.3f};
  const float* v = RowFor(kMultiplier, level);
  if (!v) return;
  BondDamageAdd = *v;
  towerDefault->ShootBondDamageAdd = BondDamageAdd;
}

void ControllerBonus::ApplyLevel(int level) {
  struct Row { float time, force; };
  static const Row kRows[] = {{0, 0}, {0.3f, 0.4f}, {0.6f, 0.8f}, {1.0f, 1.25f}};
  const Row* r = RowFor(kRows, level);
  if (!r) return;
  BondTimeAdd = r->time;
  BondForceAdd = r->force;
  // The rate has no column of its own and follows the time: level 2 gives 0.6 for both, and 0.8
  // for the force.
  BondRateAdd = r->time;
  towerDefault->ControllerTimeAdd = BondTimeAdd;
  towerDefault->ControllerForceAdd = BondForceAdd;
  towerDefault->ControllerRateAdd = BondRateAdd;
}

void TimerBonus::ApplyLevel(int level) {
  static const float kPerEnemy[] = {0, 0.03f, 0.06f, 0.1f};
  // Nothing is written to the tower here; the value is handed out through SkillDamagePerEnemy.
  if (const float* v = RowFor(kPerEnemy, level)) BonddamageAdd = *v;
}

void MagicBonus::ApplyLevel(int level) {
  static const float kMagic[] = {0, 20, 50, 80, 120};
  if (const float* v = RowFor(kMagic, level)) towerDefault->BoudMagicAdd = *v;
}

void MassacreBonus::ApplyLevel(int level) {
  static const float kPerEnemy[] = {0, 0.01f, 0.02f, 0.035f};
  const float* v = RowFor(kPerEnemy, level);
  if (!v) return;
  // Counted anew on each pass over the whole scene, whatever the tower's range. With 20 enemies
  // level 3 gives 0.035 × 20 = 0.7, and an empty field gives 0.
  i = static_cast<int>(engine().scene().CountWithTag(tags::Enemy));
  towerDefault->MassacreDamageRate = *v * static_cast<float>(i);
}

void SpeedBonus::ApplyLevel(int level) {
  static const float kPerAttack[] = {0, 0.5f, 1, 2};
  const float* v = RowFor(kPerAttack, level);
  if (!v) return;
  // This field holds the gain per attack, while the tower's field of the same name holds the
  // product: 10 attacks at level 1 give 5, and the peak at level 3 is 49 × 2 = 98.
  BondSpeedAdd = *v;
  // Growth stops at 49 attacks; the value written last stays until the next wave resets the count.
  if (towerDefault->AttackCount < 50)
    towerDefault->BondSpeedAdd = BondSpeedAdd * static_cast<float>(towerDefault->AttackCount);
}

void SolorSystemBonus::ApplyLevel(int level) {
  struct Row { float damage, magic, speed; };
  // The row for level 0 is all zeros, so dropping to it clears the three bonuses on the tower.
  static const Row kRows[] = {{0, 0, 0}, {8, 12, 8}, {16, 24, 15}, {35, 50, 25}, {100, 120, 50}};
  const Row* r = RowFor(kRows, level);
  if (!r) return;
  BondDamageAdd = r->damage;
  BondMagicAdd = r->magic;
  BondSpeedAdd = r->speed;
  towerDefault->SolarBondamageAdd = BondDamageAdd;
  towerDefault->SolarBondmagicAdd = BondMagicAdd;
  towerDefault->SolarBondspeedAdd = BondSpeedAdd;
}

void GunBonus::ApplyLevel(int level) {
  TowerDefault& d = *towerDefault;
  // Float factors as the magazine sizes were tuned with: 7 × 0.6 gives 4 extra rounds.
  switch (level) {
    // Zeros are written out, not skipped, so that a bond falling back to level 0 loses its earlier
    // bonuses.
    case 0: d.GunMaxCDAdd = 0; d.GunDamageAdd = 0; d.GunRelodingAdd = 0; break;
    case 1: d.GunMaxCDAdd = 0; d.GunDamageAdd = 0.2f; d.GunRelodingAdd = 0; break;
    // The cast drops the fraction: a MAXCD of 7 gives 2.1, so 2 extra rounds.
    case 2: d.GunMaxCDAdd = static_cast<int>(static_cast<float>(d.MAXCD) * 0.3f); d.GunDamageAdd = 0.3f; d.GunRelodingAdd = 3; break;
    case 3: d.GunMaxCDAdd = static_cast<int>(static_cast<float>(d.MAXCD) * 0.6f); d.GunDamageAdd = 0.4f; d.GunRelodingAdd = 6; break;
    // Adds the whole MAXCD again, so no rounding is involved: 7 gives 7 extra.
    case 4: d.GunMaxCDAdd = d.MAXCD; d.GunDamageAdd = 0.6f; d.GunRelodingAdd = 10; break;
    default: break;  // a level without a row changes nothing
  }
}

TD_FIELDS_OF(SummonBonus, BondBonus)
  TD_INHERIT TD_FIELD(Summon) TD_FIELD(SummonRateAdd)
TD_FIELDS_END

TD_FIELDS_OF(BigkillBonus, BondBonus)
  TD_INHERIT TD_FIELD(Speed) TD_FIELD(IgnoreRate) TD_FIELD(CritRate)
TD_FIELDS_END

TD_FIELDS_OF(ShootBonus, BondBonus)
  TD_INHERIT TD_FIELD(Speed) TD_FIELD(BondDamageAdd)
TD_FIELDS_END

TD_FIELDS_OF(ControllerBonus, BondBonus)
  TD_INHERIT TD_FIELD(Speed) TD_FIELD(BondTimeAdd) TD_FIELD(BondForceAdd) TD_FIELD(BondRateAdd)
TD_FIELDS_END

TD_FIELDS_OF(TimerBonus, BondBonus)
  TD_INHERIT TD_FIELD(Speed) TD_FIELD(BonddamageAdd)
TD_FIELDS_END

TD_FIELDS_OF(MagicBonus, BondBonus)
  TD_INHERIT TD_FIELD(Magic) TD_FIELD(BondSpeedAdd)
TD_FIELDS_END

TD_FIELDS_OF(MassacreBonus, BondBonus)
  TD_INHERIT TD_FIELD(Massacre) TD_FIELD(i) TD_FIELD(BondSpeedAdd)
TD_FIELDS_END

TD_FIELDS_OF(SpeedBonus, BondBonus)
  TD_INHERIT TD_FIELD(Speed) TD_FIELD(BondSpeedAdd)
TD_FIELDS_END

TD_FIELDS_OF(SolorSystemBonus, BondBonus)
  TD_INHERIT TD_FIELD(solorSystem) TD_FIELD(BondDamageAdd) TD_FIELD(BondMagicAdd)
  TD_FIELD(BondSpeedAdd)
TD_FIELDS_END

TD_FIELDS_OF(GunBonus, BondBonus)
  TD_INHERIT TD_FIELD(Gun)
TD_FIELDS_END

}  // namespace td
