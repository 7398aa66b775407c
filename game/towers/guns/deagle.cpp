/*
 * Turns a magazine round into a bullet and settles what happens when it hits. Attack and Skill
 * work out the crit and bond factors when the round is fired and store the result on the bullet,
 * so later changes to the tower's record leave that damage alone. Hit deals the stored damage, and
 * a killing skill round writes a full magazine back into the record.
 */
#include "game/towers/guns/deagle.h"

#include "engine/core/reflect_define.h"

namespace td {

void DeagleTower::Attack() {
  if (!ProjPrefab || !Default) return;
  StandardProjectile* p = FireBullet(ProjPrefab);
  const TowerDefault& d = *Default;
  float value = d.damage;
  bool crit = true;
  if (d.CritRate <= 100) {
    if (engine().random().Value() > d.CritRate / 100) crit = false;
    else value = d.damage * (d.CritDamageRate / 100 + adddamagerate);
  } else {
    // Above 100 no roll is made and the excess joins the crit damage: CritRate 120 with
    // CritDamageRate 150 gives a factor of 1.7 plus adddamagerate.
    value = d.damage * (adddamagerate + (d.CritRate + d.CritDamageRate - 100) / 100);
  }
  value = WithShootBond(WithGunBond(value));
  if (p) {
    p->damageType = d.damageType;
    p->damage = value;
    p->iscrit = crit;
  }
  Default->AttackCount += 1;
}

void DeagleTower::Skill() {
  if (!SkillProj || !Default) return;
  StandardProjectile* p = FireBullet(SkillProj);
  const TowerDefault& t = *Default;
  const float m = t.CritRate <= 100 ? t.CritDamageRate : t.CritRate + t.CritDamageRate - 100;
  const float d = t.PsySkilldamage * (adddamagerate + m / 100);
  if (!p) return;
  p->iscrit = true;
  p->damage = d + d * t.CritDamageRate / 100 + d * t.GunDamageAdd;
  p->damageType = 1;
}

void DeagleProjectile::Hit(Object& enemy) {
  Destroy(&object());
  if (iscrit) {
    ShowCrit(enemy);
    PlayHitEffects();
  }
  Enemy* e = enemy.GetComponent<Enemy>();
  if (!e) return;
  ApplyItems(enemy);
  Credit(e->TakeDamage(damage, 1));
  // Read after the damage is dealt; an enemy left at exactly zero health gives no refill.
  if (isSkill && towerDefault && e->enemyDefault && e->enemyDefault->currentHealth < 0)
    towerDefault->CD = towerDefault->GunMAXCD;
}

TD_FIELDS_OF(DeagleTower, OneByOneGun)
  TD_INHERIT TD_FIELD(adddamagerate)
TD_FIELDS_END

TD_FIELDS_OF(DeagleProjectile, GunProjectile)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
