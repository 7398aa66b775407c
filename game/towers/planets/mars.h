#pragma once
// Mars: the timer-driven attack. Its shots strike one enemy and strike a burning one a second time
// for the Fire bond's share; with a full energy bar it fires a skill shot that bursts over
// everyone around its target, and a skill shot that loses its target gives the energy back.
#include "engine/core/prefab.h"
#include "game/towers/core/TimedTower.h"

namespace td {

class MarsTowerProjectile;
class MarsSkillProjectile;

class MarsTower : public TimedTower {
 public:
  Prefab<MarsTowerProjectile> projectilePrefab;
  Prefab<MarsSkillProjectile> SkillPrefab;
  Ref<MarsTowerProjectile> activeProjectile;
  Ref<MarsSkillProjectile> skillProjectile;

  // The timed shot: a plain shot that fills the energy while the bar is not full, the skill shot
  // once it is.
  void Attack() override;
  // One plain shot at the current target.
  void Shoot();
  // Empties the bar and sends the skill shot (with the crit roll only when skills may crit).
  void Skill();
  TimedProjectile* Active() const override;
  void HideShots() override;
  void SetTarget(Object* newTarget) override { currentTarget = newTarget; }

  TD_REFLECT(MarsTower)

 protected:
  // The target is chosen even on the bench, in the clock stop or banned.
  void BeforeFrameStep() override { currentTarget = FindNearestToEndTarget(); }
};

class MarsTowerProjectile : public TimedProjectile {
 public:
  Ref<MarsTower> ownerTower;

  void Initialize(TimedTower& tower, float projectileDamage, int damagetype) override;
  // A shot that has lost its target, hidden ones too, is gone on its next frame.
  void Update() override;

  TD_REFLECT(MarsTowerProjectile)

 protected:
  void HitEnemy(Object& enemy, Enemy& e) override;
};

class MarsSkillProjectile : public TimedProjectile {
 public:
  Ref<MarsTower> ownerTower;
  float radius = 3;  // reach of the burst

  void Initialize(TimedTower& tower, float projectileDamage, int damagetype) override;
  // Flies until it hits; once its target is gone it vanishes and refills the tower's energy, so
  // the next timed shot is a skill shot again.
  void Update() override;
  // The burst picture for a moment, and the sound.
  void PlayHitEffects() override;

  TD_REFLECT(MarsSkillProjectile)

 protected:
  // Bursts over every enemy around, each struck again when it burns.
  void HitEnemy(Object& enemy, Enemy& e) override;
};

}  // namespace td
