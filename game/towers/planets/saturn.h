#pragma once
// Saturn: physical homing shots; a full bar opens a five-second window in which every attack is a
// straight magic ring wave through the spot where the target stands, hurting every enemy it
// passes. Shots and waves gain the Massacre bond's share when the planet carries that bonus.
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"
#include "game/towers/core/StraightWave.h"

namespace td {

class SaturnSkill;

class SaturnTower : public StandardTower {
 public:
  static constexpr int kWindowSeconds = 5;

  Prefab<SaturnSkill> skillPrefab;  // the ring wave
  bool isSkill = false;             // the wave window is open
  SoundRef hitSound;                // played with every wave
  Ref<AddbufftoEnemy> addbufftoEnemy;  // kept for the data; the shots and waves carry their own

  // Charging: gain energy, then shoot. Full: open the window (once) and send a wave; the bar is
  // only emptied when the window closes, so every step inside it sends a wave.
  void EnergyStep() override;
  // A physical shot with the crit roll and the Massacre share; counted as an attack.
  void Attack() override;
  // The ring wave toward the target, turned a quarter further than the planet; counted as an
  // attack. Needs the normal shot's template too.
  void Skill() override;
  // The window: five seconds of game time, each held back while the clock stop and a ban both
  // hold the planet; then the bar is emptied.
  Routine SkillTimer();
  float WithMassacre(float damage) const;

  TD_REFLECT(SaturnTower)
};

// Saturn's shot: the standard homing shot.
class SaturnProjectile : public StandardProjectile {
 public:
  TD_REFLECT(SaturnProjectile)
};

// Saturn's ring wave: a straight wave whose ring widens by half and fades to a third as it runs
// its course.
class SaturnSkill : public StraightWave {
 public:
  SaturnSkill() : StraightWave(0.5f, 0.67f) {}

  TD_REFLECT(SaturnSkill)
};

}  // namespace td
