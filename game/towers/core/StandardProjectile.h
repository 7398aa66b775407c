#pragma once
// The homing projectile most towers fire: it follows its target wherever it goes, passes through
// everything else, and on reaching the target applies the tower's item effects, deals its damage
// and credits what the enemy actually lost to the tower's damage total.
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class StandardProjectile : public Behaviour {
 public:
  float speed = 10;
  float damage = 10;
  int damageType = 2;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  Ref<Object> target;
  SoundRef hitSound;
  bool iscrit = false;
  Ref<Object> critEffect;
  Ref<TowerDefault> towerDefault;
  Ref<AddbufftoEnemy> addbufftoEnemy;

  // When created: takes its trigger shape, body and status-effect applier; plays the firing
  // sound for kinds that sound on creation.
  void Awake() override;
  // Homes on the target; removes itself once the target is gone.
  void Update() override;
  // Only a contact with its own target counts.
  void OnTriggerEnter(Collider& other) override;

  void SetTarget(Object* newTarget) { target = newTarget; }
  // Plays hitSound at the projectile.
  virtual void PlayHitEffects();

  // The hit on its target: by default destroy itself, show the crit effect, apply the items,
  // deal the damage and play the hit sound.
  virtual void Hit(Object& enemy);
  // The damage intake of one hit on `enemy`; returns what the enemy lost.
  virtual float DealDamage(Enemy& enemy) { return enemy.TakeDamage(damage, damageType); }
  // Kinds whose hit sound is a firing sound play it when created instead of on the hit.
  virtual bool SoundOnCreate() const { return false; }
  // Distance per second of game time while homing.
  virtual float FlightSpeed() const { return speed; }

  // Pieces of the standard hit that kinds reuse in their own Hit.
  void ShowCrit(const Object& enemy);          // crit effect three quarters of the way to the enemy
  void ApplyItems(Object& enemy);              // the tower's special items through the applier
  void Credit(float taken);                    // adds to the tower's damage total and its shown copy
  void SwitchContacts(bool on);                // trigger shape and body in or out of contacts

  TD_REFLECT(StandardProjectile)
};

}  // namespace td
