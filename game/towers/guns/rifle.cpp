#include "game/towers/guns/rifle.h"

#include "engine/core/reflect_define.h"

namespace td {

void RifleTower::Skill() {
  if (!SkillProj || !Default) return;
  StandardProjectile* p = FireBullet(SkillProj);
  CritResult r = RollIf(Default->CanSkillCrit, Default->PsySkilldamage);
  // The Shoot bond reads the count before this shot adds to it.
  const float damage = WithShootBond(WithGunBond(r.value));
  if (p) {
    p->iscrit = r.crit;
    p->damage = damage;
    p->damageType = 1;
  }
  Default->AttackCount += 1;
}

TD_FIELDS_OF(RifleTower, GunTower)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(RifleProjectile, GunProjectile)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
