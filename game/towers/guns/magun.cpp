/*
 * Speeds the gun up with each round fired, keeps a running sum of what was added, and takes that
 * sum off again when the reload starts.
 */
#include "game/towers/guns/magun.h"

#include "engine/core/reflect_define.h"

namespace td {

void MaGunTower::LoadMagazine() {
  GunTower::LoadMagazine();
  bulletnum = 0;
}

void MaGunTower::MagazineShot() {
  // The record adds elecspeed to the cadence at its next recompute.
  Default->elecspeed += Onetimeaddspeed;
  addspeed += Onetimeaddspeed;
  Attack();
}

void MaGunTower::Attack() {
  if (!ProjPrefab || !Default) return;
  ArmPlainRound(FireBullet(ProjPrefab));
  Default->AttackCount += 1;
  bulletnum += 1;
}

void MaGunTower::OnReloadStart() {
  bulletnum = 0;
  // Takes off only the ramp-up, so other additions to elecspeed stay: 20 rounds at 0.1 added 2,
  // and 2 is subtracted.
  if (Default) Default->elecspeed -= addspeed;
  addspeed = 0;
}

float MaGunProjectile::DealDamage(Enemy& enemy) {
  const float maxHealth = enemy.enemyDefault ? enemy.enemyDefault->maxHealth : 0.f;
  const float ignore = towerDefault ? towerDefault->BigkillerIgnoreRate : 0.f;
  // With 50 damage and 1000 maximum health this passes 50 + 30 = 80.
  if (isSkill) return enemy.ignoreDefenceTakeDamage(damage + 0.03f * maxHealth, 3, ignore);
  return enemy.ignoreDefenceTakeDamage(damage, damageType, ignore);
}

TD_FIELDS_OF(MaGunTower, GunTower)
  TD_INHERIT TD_FIELD(bulletnum) TD_FIELD(addspeed) TD_FIELD(Onetimeaddspeed)
TD_FIELDS_END

TD_FIELDS_OF(MaGunProjectile, GunProjectile)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
