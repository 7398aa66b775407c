#pragma once
// Harmonica: the standard attack cycle; its shots ignore the Bigkiller bond's share of the enemy's
// defence, and its skill is a burst at the target that deals magic damage plus 5 % of each
// enemy's maximum health to every enemy within 2 units.
#include "engine/physics/physics.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class HarmonicaTower : public StandardTower {
 public:
  // The burst at the target's position; nothing without a target or a burst template.
  void Skill() override;

  TD_REFLECT(HarmonicaTower)
};

// A Harmonica shot. A plain shot hits its target alone; a shot from a template with `isSkill` set
// splashes every enemy within 2 units with 3 % of the target's maximum health on top of its damage,
// swells and vanishes about 0.1 s later.
class HarmonicaProjectile : public StandardProjectile {
 public:
  bool isSkill = false;

  void Hit(Object& enemy) override;
  void OnTriggerEnter(Collider& other) override;
  // Swells by 0.3 ten times, 0.01 s apart, then removes the shot.
  Routine changescale();

  TD_REFLECT(HarmonicaProjectile)

 private:
  bool hasHit_ = false;  // a splashing shot lingers while it swells; it hits only once
};

// The burst: on its first frame every enemy within `attackRange` takes `damage` plus 5 % of its own
// maximum health as magic damage, once; then it swells and disappears.
class HarmonicaSkill : public Behaviour {
 public:
  float attackRange = 0;
  float damage = 0;
  Ref<AddbufftoEnemy> addbufftoEnemy;
  Ref<TowerDefault> towerDefault;
  SoundRef hitSound;

  void Start() override;
  void DetectEnemies();
  // Hits one enemy of the burst; the burst pushes nobody despite the name.
  void ApplyKnockback(Object& enemy);
  // Swells by 0.25 ten times, 0.01 s apart, then removes the burst.
  Routine changescale();

  TD_REFLECT(HarmonicaSkill)
};

}  // namespace td
