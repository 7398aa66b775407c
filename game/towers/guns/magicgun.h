#pragma once
// MagicGun: a magazine gun whose rounds go round three kinds: a plain bullet, an instant magic
// laser that grows with the tower's stars, and a magic blast bullet that hurts every enemy within
// two units of where it lands. The turn of kinds carries on across reloads.
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/guns/GunTower.h"

namespace td {

class MagicGunTower : public GunTower {
 public:
  SoundRef hitSound2;              // the laser's sound
  Ref<LineRenderer> laserLine;     // the beam, hidden while no laser shows
  Ref<AddbufftoEnemy> addbufftoEnemy;  // the tower's own, for the laser's hits
  int Attackstatus = 0;            // the next round: 0 bullet, 1 laser, 2 blast

  void Start() override;
  void LoadMagazine() override;
  void MagazineShot() override;
  // The plain bullet: standard crit roll on the attack damage and the Gun bond.
  void Attack() override;
  // The laser: at once on the target, magic damage times 2, 2.3 or 2.6 by star; no Gun bond.
  void LaserAttack();
  // The blast bullet on the magic skill damage (crit only when skills may) and the Gun bond.
  void Skill() override;
  // The beam thins to nothing over 0.3 s, then hides with its width back.
  Routine FadeOutLaser();

  TD_REFLECT(MagicGunTower)

 private:
  RoutineHandle fade_;
  float laserWidth_ = 0;  // the beam's width before a fade began
};

class MagicGunProjectile : public GunProjectile {
 public:
  Ref<Object> MagicGunBom;  // the blast's picture

  // A blast bullet hits every enemy within 2 units with magic damage; a plain one its target with
  // physical damage.
  void Hit(Object& enemy) override;

  TD_REFLECT(MagicGunProjectile)
};

}  // namespace td
