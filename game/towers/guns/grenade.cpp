/*
 * Fires a shell with its damage already worked out, then on impact deals that full damage to each
 * enemy around it.
 */
#include "game/towers/guns/grenade.h"

#include "engine/core/reflect_define.h"
#include "game/towers/core/EnemiesAround.h"

namespace td {

void grenadeTower::Skill() {
  if (!SkillProj || !Default) return;
  StandardProjectile* p = FireBullet(SkillProj);
  CritResult r = RollIf(Default->CanSkillCrit, Default->PsySkilldamage);
  if (p) {
    p->iscrit = r.crit;
    p->damage = WithGunBond(r.value);
    p->damageType = 1;
  }
  Default->AttackCount += 1;
}

void grenadeProjectile::Hit(Object& enemy) {
  if (iscrit) ShowCrit(enemy);
  // The burst is centred on the shell, not on the enemy it struck, and the picture below appears
  // at the same point.
  const Vec3 at = object().position();
  for (Object* near : EnemiesAround(at, radius)) {
    Enemy* e = near->GetComponent<Enemy>();
    if (!e) continue;
    ApplyItems(*near);
    Credit(e->TakeDamage(damage, 1));
  }
  Destroy(&object());
  PlayHitEffects();
  if (grenadaBom) Instantiate(*grenadaBom, at, 0);
}

TD_FIELDS_OF(grenadeTower, GunTower)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(grenadeProjectile, GunProjectile)
  TD_INHERIT TD_FIELD(radius) TD_FIELD(grenadaBom)
TD_FIELDS_END

}  // namespace td
