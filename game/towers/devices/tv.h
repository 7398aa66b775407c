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
#include "game/match/GameData.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class TVfighter;

class TVTower : public StandardTower {
 public:
  Prefab<TVfighter> fighterPrefab;
  std::vector<Ref<Object>> fighters = std::vector<Ref<Object>>(3);  // one per place; gone counts as free
  int fighterMaxhealth = 0;  // full health of each fighter it summons
  Ref<GameData> gameData;

  // The standard frame step; between waves its fighters' homes follow the tower when it moves.
  void Update() override;
  // Shoots on every step; with full energy it also summons (and keeps trying while all three
  // places are taken).
  void Aim() override {
    FaceTarget();
    FindNearestToEndTarget();
  }
  void EnergyStep() override { AttackThenCharge(); }
  void FullBar() override { Skill(); }
  // A physical bullet; the shown damage total is brought up to date as it fires.
  void Attack() override;
  // A fighter into the first free place, or none when all three are taken.
  void Skill() override;
  // The place index 0 to 2 the fighter went to, or -1 when all three hold a live fighter.
  int AddToFirstEmptySlot(Object* fighter);
  // Selling or merging the tower takes its fighters with it, without explosions.
  void OnDestroy() override;

  TD_REFLECT(TVTower)

 private:
  GameData* Match() const;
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
