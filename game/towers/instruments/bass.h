#pragma once
// Bass: the standard energy cycle with physical shots. Its skill is a straight sound wave sent
// through the spot where the target stood: it does not home, it hurts every enemy it passes
// through, and it fades out after crossing the tower's range. Shots and wave gain the Massacre
// bond's share when the tower carries that bonus.
#include "engine/core/prefab.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"
#include "game/towers/core/StraightWave.h"

namespace td {

class BassSkill;

class BassTower : public StandardTower {
 public:
  Prefab<BassSkill> skillPrefab;  // the sound wave
  bool isSkill = false;           // kept for the data; the cycle does not read it
  SoundRef hitSound;              // played where the wave sets off
  Ref<AddbufftoEnemy> addbufftoEnemy;  // kept for the data; the shots and the wave carry their own

  // A physical shot with the crit roll and the Massacre share.
  void Attack() override;
  // The sound wave from the tower toward the target, turned a quarter further than the tower;
  // counted as an attack. Needs the normal shot's template too.
  void Skill() override;
  // The Massacre share of a hit: damage grows by damage times the bond's rate, when the tower
  // carries the Massacre bonus.
  float WithMassacre(float damage) const;

  TD_REFLECT(BassTower)
};

// A Bass shot: the standard homing shot; its sound is the note it leaves the tower with.
class BassProjectile : public StandardProjectile {
 public:
  bool SoundOnCreate() const override { return true; }

  TD_REFLECT(BassProjectile)
};

// The Bass's sound wave: a straight wave whose picture swells to twice its size and fades to a
// quarter as it runs its course.
class BassSkill : public StraightWave {
 public:
  BassSkill() : StraightWave(1.f, 0.75f) {}

  TD_REFLECT(BassSkill)
};

}  // namespace td
