#pragma once
// Jupiter: the timer-driven attack. Every shot bursts on its target and deals the physical skill
// damage to every enemy around it, the target included, on top of the shot's own damage; the shot
// fired with a full energy bar also stuns all of them, for longer with the Controller bond.
#include "engine/core/prefab.h"
#include "game/effects/EnemyDebuff.h"
#include "game/towers/core/TimedTower.h"

namespace td {

class JupiterProjectile;

class JupiterTower : public TimedTower {
 public:
  Prefab<JupiterProjectile> projectilePrefab;
  float dizzyduration = 1;  // base stun of the full-energy shot, in seconds
  Ref<JupiterProjectile> activeProjectile;
  Ref<AddbufftoEnemy> addbufftoEnemy;  // the last shot's item applier

  // Fires one shot at the current target; each shot fills the energy by attackCDAdd, and the
  // one fired when it is already full stuns and empties it.
  void Attack() override;
  TimedProjectile* Active() const override;
  // Only takes the target: a shot hidden for want of one stays hidden until its time runs out.
  void SetTarget(Object* newTarget) override { currentTarget = newTarget; }
  // Each burst adds its skill share of the damage on the enemies around the target, counted as
  // kBurstCrowd of them.
  double SustainedRate() const override;
  static constexpr double kBurstCrowd = 2;

  TD_REFLECT(JupiterTower)
};

class JupiterProjectile : public TimedProjectile {
 public:
  Ref<Object> WorldspaceCanvas;
  Vec3 uiposition{111, 111, 111};  // new stun icons start out of view; the enemy's row places them
  Ref<JupiterTower> ownerTower;
  float radius = 3;  // reach of the burst
  bool isskill = false;
  Prefab<td::dizzyDebuff> dizzydebuffobj;  // the stun to put on enemies, with its icon
  Ref<td::dizzyDebuff> dizzyDebuff;

  void Awake() override;
  void Initialize(TimedTower& tower, float projectileDamage, int damagetype) override;
  // A fresh stun on `enemy` of the tower's stun time, lengthened by the Controller bond, with
  // its icon in the enemy's row.
  void Adddizzybuff(Object& enemy);

  TD_REFLECT(JupiterProjectile)

 protected:
  // The shot's own damage on the target, then the burst on everyone around.
  void HitEnemy(Object& enemy, Enemy& e) override;
  bool FacesFlight() const override { return false; }
  bool CritAtHitPoint() const override { return false; }
};

}  // namespace td
