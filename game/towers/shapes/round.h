#pragma once
// Round: a shape tower that keeps one projectile and sends it again and again, redirected to the
// current target with the damage and crit of its making, until it is used up; a new one is made
// for the next shot. Every hit chills the enemy with an ice slow before the damage lands.
#include "engine/core/prefab.h"
#include "game/effects/EnemyDebuff.h"
#include "game/towers/core/TimedTower.h"

namespace td {

class RoundTowerProjectile;

class RoundTower : public TimedTower {
 public:
  int realdamage = 0;
  Prefab<RoundTowerProjectile> projectilePrefab;
  Ref<RoundTowerProjectile> activeProjectile;
  bool Aa = false;  // whether the tower holds no projectile, refreshed every frame

  // Makes the projectile when it holds none (the crit roll on the physical skill damage), then
  // sends it from wherever it is.
  void Attack() override;
  TimedProjectile* Active() const override;

  TD_REFLECT(RoundTower)

 protected:
  void BeforeFrameStep() override;
};

class RoundTowerProjectile : public TimedProjectile {
 public:
  float Iceduration = 2;  // seconds the ice slow of a hit lasts
  Ref<RoundTower> ownerTower;
  Ref<Object> WorldspaceCanvas;
  Prefab<IceDebuff> icedebuffobj;  // the slow to put on enemies, with its icon
  Ref<IceDebuff> iceDebuff;

  void Awake() override;
  void Initialize(TimedTower& tower, float projectileDamage, int damagetype) override;
  // A fresh ice slow of Iceduration on `target` (replacing the one it has), with its icon.
  void AddIcebuff(Object& target);

  TD_REFLECT(RoundTowerProjectile)

 protected:
  // Ice first, then the tower's item effects, then the damage.
  void HitEnemy(Object& enemy, Enemy& e) override;
};

}  // namespace td
