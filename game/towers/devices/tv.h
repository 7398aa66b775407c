#pragma once
// TV: physical homing bullets, and every time its energy is full a TV fighter walks out of the
// screen into the first free one of three places around the tower. The fighter holds the enemy
// nearest to the end of the path and takes its blows without striking back; when its health runs
// out it explodes, dealing magic damage to every enemy close by. While three fighters live the
// skill waits with full energy and is tried again with every shot.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "game/fighters/StandardFighter.h"
#include "game/fighters/SummoningTower.h"
#include "game/match/GameData.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class TVfighter;

class TVTower : public SummoningTower {
 public:
  Prefab<TVfighter> fighterPrefab;

  // A physical bullet; the shown damage total is brought up to date as it fires.
  void Attack() override;
  // A fighter into the first free place, or none when all three are taken.
  void Skill() override;

  TD_REFLECT(TVTower)
};

// The TV's bullet: the standard homing shot, except that it leaves the shown damage total to
// the tower.
class TVProjectile : public StandardProjectile {
 public:
  void Awake() override;
  void Hit(Object& enemy) override;

  TD_REFLECT(TVProjectile)
};

// The fighter out of the TV. It walks to any enemy on the map, holds it and explodes when its
// health is gone (but never between waves, when it is healed, nor while the clock stands).
class TVfighter : public StandardFighter {
 public:
  static constexpr float kBlastRadius = 1.2f;

  std::vector<SpriteRef> newSprite;
  Ref<Object> Bomb;  // the explosion picture
  SoundRef boomSound;

  bool DiesByItself() const override { return true; }
  // Magic damage, crit-rolled with the tower's crit, on every enemy within the blast radius,
  // which also get the tower's item effects; then the fighter is gone and its place free.
  void Boom();

  TD_REFLECT(TVfighter)

 protected:
  // The art faces left.
  Vec3 FacingRight() const override { return {-1, 1, 1}; }
  Vec3 FacingLeft() const override { return {1, 1, 1}; }
  void AfterStep() override;
};

}  // namespace td
