/*
 * Fires a repeating cycle of bullet, laser and blast, one per magazine round. Attackstatus holds
 * the next kind, and each firing method moves it on itself, so calling one directly also shifts
 * the cycle. The two bullets carry their damage to MagicGunProjectile::Hit, while the laser hurts
 * its target on the spot and so adds to the damage totals and applies its buffs by itself.
 */
#include "game/towers/guns/magicgun.h"

#include "engine/core/reflect_define.h"
#include "game/towers/core/EnemiesAround.h"

namespace td {

void MagicGunTower::Start() {
  GunTower::Start();
  if (auto* own = GetComponent<AddbufftoEnemy>()) addbufftoEnemy = own;
  if (laserLine) laserLine->SetEnabled(false);
}

void MagicGunTower::LoadMagazine() {
  // Only MAXCD counts here, as the shared loader is not called.
  if (Default) Default->CD = Default->MAXCD;
}

void MagicGunTower::MagazineShot() {
  switch (Attackstatus) {
    case 0: Attack(); break;
    case 1: LaserAttack(); break;
    case 2: Skill(); break;
    default: break;  // an unknown kind fires nothing
  }
}

void MagicGunTower::Attack() {
  if (!ProjPrefab || !Default) return;
  // The turn passes only after the check above, so without a template or record the cycle stays on
  // this kind.
  Attackstatus = 1;
  ArmPlainRound(FireBullet(ProjPrefab));
  Default->AttackCount += 1;
}

void MagicGunTower::LaserAttack() {
  if (!target || !Default) return;
  PlayAtTower(hitSound2);
  Attackstatus = 2;
  if (laserLine) {
    if (fade_) {
      // A laser still fading gives its width back before the new one shows.
      StopRoutine(fade_);
      laserLine->startWidth = laserLine->endWidth = laserWidth_;
    }
    laserLine->SetPosition(0, object().position());
    laserLine->SetPosition(1, target->position());
    if (!laserLine->enabled()) laserLine->SetEnabled(true);
    // Started after the width is restored, because the fade takes the current startWidth as the
    // full width; starting half faded would leave the beam thinner from then on.
    fade_ = StartRoutine(FadeOutLaser());
  }
  const float d = RollCrit(*Default, Default->damage).value;
  if (Enemy* e = target->GetComponent<Enemy>()) {
    // Star 3 gives 2 * 0.3 + 2 = 2.6, so a rolled value of 100 goes in as 260.
    const float byStar = static_cast<float>(Default->Star - 1) * 0.3f + 2;
    Default->Totaldamage += e->TakeDamage(d * byStar, 2);
  }
  Default->TotaldamageShow = Default->Totaldamage;
  Default->AttackCount += 1;
  if (addbufftoEnemy) {
    addbufftoEnemy->specialBuffs = Default->specialBuffs;
    addbufftoEnemy->Addbuff(target.get());
  }
}

Routine MagicGunTower::FadeOutLaser() {
  laserWidth_ = laserLine->startWidth;
  const float w = laserWidth_;
  float elapsed = 0;
  while (elapsed < 0.3f) {
    // Halfway, at 0.15 s, the beam has half its width.
    const float now = (1 - elapsed / 0.3f) * w;
    laserLine->startWidth = laserLine->endWidth = now;
    elapsed += Time::deltaTime();
    co_await NextFrame();
    // The beam may have gone during the wait, so it is checked before further use.
    if (!laserLine) co_return;
  }
  laserLine->SetEnabled(false);
  laserLine->startWidth = laserLine->endWidth = w;
  fade_ = {};
}

void MagicGunTower::Skill() {
  if (!SkillProj || !Default) return;
  Attackstatus = 0;
  StandardProjectile* p = FireBullet(SkillProj, false);
  CritResult s = RollIf(Default->CanSkillCrit, Default->MagicSkilldamage);
  if (p) {
    // Without skill crits the bullet keeps the crit flag its template has.
    if (Default->CanSkillCrit) p->iscrit = s.crit;
    p->damageType = 2;
    p->damage = WithGunBond(s.value);
  }
  Default->AttackCount += 1;
}

void MagicGunProjectile::Hit(Object& enemy) {
  Destroy(&object());
  if (iscrit) ShowCrit(enemy);
  Enemy* e = enemy.GetComponent<Enemy>();
  if (!e) return;
  if (!isSkill) {
    ApplyItems(enemy);
    Credit(e->TakeDamage(damage, 1));
    return;
  }
  const Vec3 at = object().position();
  // The enemy struck gets no separate hit; it is hurt only as one of those around the landing
  // point.
  for (Object* near : EnemiesAround(at, 2)) {
    Enemy* other = near->GetComponent<Enemy>();
    if (!other) continue;
    ApplyItems(*near);
    Credit(other->TakeDamage(damage, 2));
  }
  PlayHitEffects();
  if (MagicGunBom) Instantiate(*MagicGunBom, at, 0);
}

TD_FIELDS_OF(MagicGunTower, GunTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(SkillProj) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(isReloading) TD_FIELD(Reloadingtime)
  TD_FIELD(hitSound) TD_FIELD(hitSound2) TD_FIELD(ReloadingSound) TD_FIELD(laserLine) TD_FIELD(addbufftoEnemy)
  TD_FIELD(Attackstatus)
TD_FIELDS_END

TD_FIELDS_OF(MagicGunProjectile, GunProjectile)
  TD_INHERIT TD_FIELD(MagicGunBom)
TD_FIELDS_END

}  // namespace td
