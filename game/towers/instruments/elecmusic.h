#pragma once
// ElecMusic: physical homing shots, and every time its energy is full a musician takes the first
// free one of three places around the tower. Musicians never walk or hold enemies: each time the
// tower shoots, every musician answers a moment later with a magic shot at the tower's target.
// While three musicians live the summon waits with full energy and is tried again with every shot.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "game/fighters/StandardFighter.h"
#include "game/match/GameData.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/fighters/SummoningTower.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class ElecMusicfighter;

class ElecMusicTower : public SummoningTower {
 public:
  Prefab<ElecMusicfighter> fighterPrefab;
  std::vector<SpriteRef> newSprite;  // the look of the musician in place 0, 1 and 2
  // The musicians that answer the tower's shots; one that is gone is skipped.
  std::vector<Ref<Object>> AttackEvent;

  // Cues every musician, then a physical shot; the shown damage total is brought up to date.
  void Attack() override;
  // A musician into the first free place, or none when all three are taken.
  void Skill() override;

  TD_REFLECT(ElecMusicTower)
};

// The tower's shot: the standard homing shot.
class ElecMusicProjectile : public StandardProjectile {
 public:
  void Awake() override;

  TD_REFLECT(ElecMusicProjectile)
};

// A musician: stands at its place, turns toward the tower's target and fires a magic shot at it
// after each of the tower's shots. Enemies reach it only with ranged attacks and skills.
class ElecMusicfighter : public StandardFighter {
 public:
  Ref<ElecMusicTower> elecMusicTower;
  SpriteRef newSprite;     // its look, given by the tower at the summon
  Ref<Object> projpreferb;  // its magic shot

  // Takes its parts, shows its look and joins the tower's cue list.
  void Start() override;
  // Follows the tower's target; never walks and never holds an enemy.
  void Update() override;
  // The tower's cue: its damage follows the tower's skill damage, and its shot leaves shortly.
  void Attack();
  // Waits the tower's attack speed times 0.1 s, then fires at the target (when it has one).
  Routine AttackRoutine();

  TD_REFLECT(ElecMusicfighter)

 protected:
  // It turns by mirroring, at the size its template gives it.
  Vec3 FacingRight() const override { return {look_, look_, 1}; }
  Vec3 FacingLeft() const override { return {-look_, look_, 1}; }

 private:
  float look_ = 1;
};

}  // namespace td
