#pragma once
// Sun: two attacks the player switches with the button on the tower. The fire beam holds one
// enemy and burns hotter the longer it stays on it (from nothing up to ten times the attack
// damage a second); the area blow strikes every enemy in range once an attack interval with
// magic and physical power together. The Sun has no energy bar.
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/ChangeScale.h"
#include "game/towers/core/TowerParts.h"

namespace td {

class SunTower : public AttackModeTower {
 public:
  // The beam's width at a fresh target and its cap while it grows.
  static constexpr float kThinWidth = 0.01f;
  static constexpr float kMaxGrowWidth = 1.f;

  float attackTimer = 0;  // beam time on the current target; kept for the panel, nothing reads it
  float lineDamage = 0;   // the beam's damage per second now
  Ref<Enemy> currentarget;  // the enemy the beam hit last
  float laserWidth = 0.1f;
  Ref<Object> critEffect;            // shown where an area blow crits
  Prefab<ChangeScale> AreaPrefab;    // the swelling ring of an area blow
  SoundRef hitSound;                 // each area blow
  Ref<LineRenderer> laserLine;       // the fire beam
  Ref<AddbufftoEnemy> addbufftoEnemy;  // the tower's own item bridge

  void Start() override;
  // Nothing while suspended; a target that left the range or stopped being an enemy is dropped
  // for a new one; the attack routine starts when idle with a target.
  void Update() override;

  // Dims the beam and restarts its heat, then the usual choice of the enemy nearest the end.
  void FindNearestToEndTarget() override;
  // Area blows while in area mode, then the beam while in beam mode; a switch to area mode ends
  // the beam and the next frame starts a fresh routine with blows.
  Routine AttackRoutine() override;
  // One beam tick on the target: drawn, pulsing, dealing its damage a second for this frame.
  void Attack() override;
  // One blow on every enemy strictly within range.
  void AreaAttack();
  // The beam's look: fire colours fading at the tip, a scrolling noise texture.
  void InitializeFireLaser();
  // The beam grows to ten times the damage: averaged over a hold, about three shots a second;
  // area blows count about two enemies an interval.
  double SustainedRate() const override;
  // A Sun without its beam cannot fire.
  void ValidateData(std::vector<DataProblem>& problems) const override;

  TD_REFLECT(SunTower)

 private:
  void HideBeam();
  void ShowBeam(bool on);
  bool AreaGoesOn() const;
  bool BeamGoesOn() const;
  bool TargetIsEnemy() const;
  // Damage a Fire-bond burn adds on top of `value` when `burning` carries one.
  float BurnShare(const Object* burning, float value) const;
};

}  // namespace td
