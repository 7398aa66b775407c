#pragma once
// Triangle: a shape tower that fires a new projectile every time and charges energy with each
// shot; a full bar becomes a three-second boost of its attack speed by its magic skill damage in
// percent, after which the bar starts again from empty.
#include "engine/audio/audio.h"
#include "engine/core/prefab.h"
#include "game/towers/core/TimedTower.h"

namespace td {

class TriangleTowerProjectile;

class TriangleTower : public TimedTower {
 public:
  Prefab<TriangleTowerProjectile> projectilePrefab;
  bool iscrit = false;
  Ref<TriangleTowerProjectile> activeProjectile;  // the latest shot; earlier ones fly on by themselves
  bool isskill = false;                            // the boost is running
  Ref<Object> skillEffect;                         // shown on the tower while the boost runs
  SoundRef skillSound;

  // Charges the bar (or starts the boost once it is full), then fires a new projectile with the
  // crit roll on the attack damage.
  void Attack() override;
  TimedProjectile* Active() const override;
  // The boost: BasicattackSpeed times 1 + MagicSkilldamage / 100 for 3 s, then the bar empties.
  Routine Skill();
  // A boost cut short by switching the tower off gives its speed back.
  void OnDisable() override;

  TD_REFLECT(TriangleTower)

 private:
  float boost_ = 1;  // the factor of the running boost, divided out again at its end
  Ref<Object> boostEffect_;
  void EndBoost();
};

class TriangleTowerProjectile : public TimedProjectile {
 public:
  Ref<TriangleTower> ownerTower;

  void Initialize(TimedTower& tower, float projectileDamage, int damagetype) override;

  TD_REFLECT(TriangleTowerProjectile)

 protected:
  // The damage first, then the tower's item effects.
  void HitEnemy(Object& enemy, Enemy& e) override;
};

}  // namespace td
