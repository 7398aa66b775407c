#pragma once
// The timer-driven attack the shape towers and Jupiter and Mars share. Instead of an attack
// routine such a tower keeps a timer in its frame step: it picks the enemy nearest to the end of the path every frame, turns toward it
// smoothly, and fires from its spawn point whenever 1 / attackSpeed seconds have run since the
// last shot. The timer runs on while there is no target, so a fresh enemy is shot at once when
// the tower has waited long enough. Its projectile flies only once fired, can be hidden and shown
// again, and dies after its lifetime, on its hit or with its target.
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class TowerDragHandler;
class SolorSystemBonus;
class TimedProjectile;

class TimedTower : public Behaviour {
 public:
  Ref<TowerDefault> Default;
  int enemyLayer = 0;           // not used: enemies are found by their tag
  Ref<SolorSystemBonus> bonus;  // kept for the piece; not used by the cycle
  Ref<Object> projectileSpawnPoint;
  bool hideProjectile = true;   // hide the projectile while there is no target
  float attackTimer = 0;        // seconds since the last shot
  Ref<Object> currentTarget;
  float rotationSpeed = 10;     // share of the turn made per second
  bool smoothRotation = true;
  Ref<TowerDragHandler> _towerDrag;
  bool canchangetarget = false;

  // Takes the record, the drag handler and the SolorSystem bonus of the same object.
  void Awake() override;
  void Start() override;
  // The timer cycle: nothing while on the bench, in the clock stop or banned; otherwise the timer
  // runs, the target is chosen afresh, and a due shot is fired at it.
  void Update() override;

  // The enemy in attackRange with the least path left to walk, or null.
  Object* FindNearestToEndTarget() const;
  // Takes the new target (empty too) and shows the projectile the tower keeps, where it stands.
  virtual void SetTarget(Object* newTarget);
  // Turns toward the target (the art points along its local y axis), gradually or at once.
  void FaceTarget();
  // One shot at the current target.
  virtual void Attack() {}
  // The projectile the tower keeps a hold of, if any.
  virtual TimedProjectile* Active() const { return nullptr; }
  // With no enemy in range: hides the shots the tower still holds.
  virtual void HideShots();

  // On the bench, in the clock stop or banned.
  bool Suspended() const;
  // Shots of the attack damage per second kept up at the record's base values: what a player weighs
  // a piece by (see StandardTower::SustainedRate).
  virtual double SustainedRate() const;

  TD_REFLECT(TimedTower)

 protected:
  // The kind's work at the very start of each frame step, suspended or not.
  virtual void BeforeFrameStep() {}
  // A new projectile from `tmpl` at the spawn point, turned a quarter beyond the tower, with the
  // crit roll on `base` (unless `rollCrit` is off) and the tower's damage type; hidden when the
  // tower hides its projectile. Null without a template.
  TimedProjectile* Launch(const Ref<Object>& tmpl, float base, bool rollCrit = true);
  // Sends `p` at the current target and counts the attack.
  void Send(TimedProjectile& p);
};

// A timer-driven tower's projectile. It stays put until fired, then flies straight at its target's
// current position; each firing gives it a fresh lifetime. It hits only the enemy it was fired at,
// only while in flight, and only once.
class TimedProjectile : public StandardProjectile {
 public:
  float lifeTime = 2;
  bool destroyOnHit = true;  // not used: a hit always ends the projectile
  bool returnToTower = false;
  int projdamagetype = 1;
  Ref<Object> hitEffect;
  Vec3 returnPosition;  // where it was made; kept, not flown back to
  bool isActive = false;
  Ref<SpriteRenderer> spriteRenderer;
  bool hasHit = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  // A projectile fired while already touching its target hits it too.
  void OnTriggerStay(Collider& other) override;

  // Links it to `tower` with the damage of its hits.
  virtual void Initialize(TimedTower& tower, float projectileDamage, int damagetype);
  void Fire();
  void Show();
  void Hide();
  void DestroyProjectile();
  // The hit picture and the hit sound at the projectile.
  void PlayHitEffects() override;
  float DealDamage(Enemy& enemy) override { return enemy.TakeDamage(damage, projdamagetype); }

  TD_REFLECT(TimedProjectile)

 protected:
  // Whether it turns to face its way of flight (a ball that only spins does not need to).
  virtual bool FacesFlight() const { return true; }
  // Whether a crit shows its picture where the projectile meets its target (a blast shows it at
  // every enemy it reaches instead).
  virtual bool CritAtHitPoint() const { return true; }
  // What a hit does to an enemy, in the kind's order: item effects, damage and its own effect.
  virtual void HitEnemy(Object& enemy, Enemy& e) = 0;

 private:
  void TryHit(Collider& other);
};

}  // namespace td
