#pragma once
// Camera: no bullets. Every attack is a flash of white light that hits its target at once with
// physical damage; a full energy bar turns the next flash into a red beam of the physical skill
// damage. The farther the target, the more the Sniper bond adds to both. The beam thins away in
// 0.3 s and is hidden whenever the Camera sees no enemy.
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class SniperBonus;

class CameraTower : public StandardTower {
 public:
  Ref<LineRenderer> laserLine;  // the beam, drawn from `tower` to the target
  Ref<Object> tower;            // where the beam starts (the lens); the tower itself when unset
  SoundRef hitSound;            // the shutter, at the tower, with every beam
  Ref<AddbufftoEnemy> addbufftoEnemy;  // the tower's own, for the beams' item effects
  Ref<SniperBonus> Sniper;      // told the current target every frame
  float laserScroll = 0;        // how fast the beam's texture flows toward the target, per second

  void Start() override;
  // Picks the enemy nearest to the end every frame (on the bench and in the clock stop too), so
  // the beam always follows the one furthest along the path.
  void Update() override;
  // Flashes at `attackSpeed` while the target lives and stays in range (a target that died earlier
  // this frame, by another tower's hit, takes no more flashes); no new choice inside the loop.
  bool KeepsAttacking() const override { return TargetAlive() && StandardTower::KeepsAttacking(); }
  void Aim() override { FaceTarget(); }
  void Attack() override { LaserAttack(); }
  void Skill() override { LaserSkill(); }
  // The white flash: the crit-rolled attack damage, raised by the Sniper bond; one attack.
  void LaserAttack();
  // The red beam: the physical skill damage (crit only when skills may), raised by the bond.
  void LaserSkill();
  // The beam thins to nothing over 0.3 s, then hides with its width back.
  Routine FadeOutLaser();
  void PlayHitEffects();

  TD_REFLECT(CameraTower)

 private:
  // The target still walks: not removed this frame and not in its death frames.
  bool TargetAlive() const;
  // Lays the beam from the lens to the target in `color` and starts its fade.
  void Flash(const Color& color);
  // Hides the beam now, giving back the width a fade had taken.
  void HideBeam();
  // Deals `value` times the Sniper bond to the target, credits it and applies the items.
  void Strike(float value);

  RoutineHandle fade_;
  float laserWidth_ = 0;  // the beam's width before a fade began
};

}  // namespace td
