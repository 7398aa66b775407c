#pragma once
// Computer: the standard attack cycle with physical shots; its skill is a chain bullet that jumps
// from enemy to enemy, up to five of them, losing a fifth of its damage at each jump and leaving
// a growing, spinning flash at each one.
#include <vector>

#include "engine/physics/physics.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class ComputerTower : public StandardTower {
 public:
  // The standard shot, always physical.
  void Attack() override;
  // Releases the chain bullet with the magic skill damage.
  void Skill() override;

  TD_REFLECT(ComputerTower)
};

// The Computer's normal shot: the standard homing bullet.
class ComputerProjectile : public StandardProjectile {
 public:
  TD_REFLECT(ComputerProjectile)
};

class ComputerSkill : public Behaviour {
 public:
  float speed = 15;
  int maxBounces = 5;
  float damage = 10;
  float damageReduction = 0.2f;
  int currentBounces = 0;
  float currentDamage = 0;
  std::vector<Ref<Object>> hitTargets;
  Ref<Object> currentTarget;
  Ref<Object> bug;  // the last object it touched
  Ref<TowerDefault> towerDefault;
  Ref<AddbufftoEnemy> addbufftoEnemy;
  Ref<Object> critEffect;
  bool iscrit = false;
  int damageType = 2;
  SoundRef hitSound;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  Vec3 BomScale{1, 1, 1};
  Ref<Object> ComputerButtonBOOM;

  void Start() override;
  // Flies straight at the current target; picks the next one when it is gone, and leaves when no
  // enemy it has not hit is left.
  void Update() override;
  // Contacts count on every physics step they last, so a next target already touching is hit.
  void OnTriggerEnter(Collider& other) override { Touch(other.object()); }
  void OnTriggerStay(Collider& other) override { Touch(other.object()); }

  void SetTarget(Object* t) { currentTarget = t; }
  // The nearest enemy not yet hit, at any distance; empty when none is left.
  void FindNextTarget();
  void PlayHitEffects();

  TD_REFLECT(ComputerSkill)

 private:
  void Touch(Object& other);
  void SwitchContacts(bool on);
  bool AlreadyHit(const Object& o) const;
};

// The flash left at each jump: starts at `startScale`, grows 3 % and turns 100 degrees every frame,
// and is gone after 0.2 s.
class CompuBoom : public Behaviour {
 public:
  Vec3 startScale{1, 1, 1};

  void Start() override;
  void Update() override;

  TD_REFLECT(CompuBoom)

 private:
  bool shown_ = false;  // the first frame only sets the start size
};

}  // namespace td
