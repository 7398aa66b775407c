#pragma once
// What the tower core knows of the parts that higher folders put on a tower piece. The core
// reads them through these classes; the board's drag handler, the bonds' bonuses and the Sun
// tower derive from them.
#include <optional>

#include "engine/core/engine.h"
#include "game/towers/core/StandardTower.h"

namespace td {

// Moves the piece with the finger (the board's drag handler). The energy bar follows the piece
// while it is carried.
class TowerMover : public Behaviour {
 public:
  bool istouching = false;  // being dragged

  TD_REFLECT(TowerMover)
};

// A bond bonus on the piece. Most only write into the stats record; two change how the record
// itself counts.
class TowerBonus : public Behaviour {
 public:
  // Skill damage per enemy in range, for a bonus that grows with them (the Timer bond).
  virtual std::optional<float> SkillDamagePerEnemy() const { return std::nullopt; }
  // The piece fires from a magazine (the Gun bond's towers).
  virtual bool MakesGun() const { return false; }

  TD_REFLECT(TowerBonus)
};

// A tower with two attack modes that the skill button on it switches (the Sun). It keeps the
// standard frame step, targeting and facing; the kind says how each mode attacks.
class AttackModeTower : public StandardTower {
 public:
  bool isAreaAttack = false;  // area blows (true) or the beam (false)

  TD_REFLECT(AttackModeTower)
};

}  // namespace td
