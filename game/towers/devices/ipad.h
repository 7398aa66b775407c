#pragma once
// Ipad: the standard attack cycle with physical shots that gain the Massacre share; with a full
// bar it lays a slowly turning damage field around itself, sized by its range, that pulses ten
// times at half-second intervals on every enemy inside. The tower holds its fire while the field
// lives and starts charging again once it is gone.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class MassacreBonus;

class IpadTower : public StandardTower {
 public:
  bool isSkilling = false;  // its field lives

  // Also takes the piece's Massacre bonus, when it carries one.
  void Start() override;
  // The energy cycle, except that a full bar lays the field and the tower waits for it to end.
  Routine AttackRoutine() override;
  // The standard shot, always physical, plus the Massacre share.
  void Attack() override;
  // Lays the field with the magic skill damage plus the Massacre share.
  void Skill() override;

  TD_REFLECT(IpadTower)

 private:
  float WithMassacre(float d) const;
  Ref<MassacreBonus> massacre_;
  Ref<Object> field_;  // the field laid by the last skill
};

// The Ipad's normal shot: the standard homing bullet; its applier keeps the template's tower link.
class IpadProjectile : public StandardProjectile {
 public:
  void Awake() override;

  TD_REFLECT(IpadProjectile)
};

// The Ipad's field: every enemy that walks into it is hit by each of its ten pulses; it turns
// slowly while time runs and frees its tower when it is gone.
class IpadSkill : public Behaviour {
 public:
  float damage = 10;
  int damageType = 2;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  SoundRef hitSound;
  Ref<TowerDefault> towerDefault;
  Ref<AddbufftoEnemy> addbufftoEnemy;
  std::vector<Ref<Object>> targets;  // enemies inside, once per entry
  Ref<IpadTower> ipadTower;
  Vec3 targetScale{1, 1, 1};

  static constexpr int kPulses = 10;
  static constexpr double kPulseInterval = 0.5;
  static constexpr float kScalePerRange = 0.8f;
  static constexpr float kTurnPerFrame = 0.2f;  // degrees

  void Awake() override;
  // Takes its size from the tower's range, holds the tower and starts pulsing.
  void Start() override;
  // Turns, unless the clock stands or its tower is banned.
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // Lets the tower go on.
  void OnDestroy() override;

  Routine AttackRoutine();
  // targetScale from the tower's range.
  void SizeFromRange();
  // The field takes its size; its trigger circle grows with it.
  void UpdateColliderWithScale();
  void PlayHitEffects();

  TD_REFLECT(IpadSkill)

 private:
  bool ClockStopped() const;
  bool TowerBanned() const;
  void Pulse();
};

}  // namespace td
