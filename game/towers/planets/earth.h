#pragma once
// Earth: physical homing shots, and every time its energy is full an Earth fighter comes out
// into the first free one of three places around the tower. The fighters only go for enemies
// within the tower's range, hold them and strike them in melee with the tower's physical skill
// damage. While three fighters live the summon waits with full energy and is tried with every
// shot.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "game/fighters/StandardFighter.h"
#include "game/fighters/SummoningTower.h"
#include "game/match/GameData.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class Earthfighter;

class EarthTower : public SummoningTower {
 public:
  Prefab<Earthfighter> fighterPrefab;

  // A physical shot; the shown damage total is brought up to date as it fires.
  void Attack() override;
  // A fighter into the first free place, or none when all three are taken.
  void Skill() override;
  // Whether any place is free.
  static bool ContainsNull(const std::vector<Ref<Object>>& list);

  TD_REFLECT(EarthTower)
};

// The Earth's shot: the standard homing shot, whose item bridge speaks for the tower that fired it.
class EarthProjectile : public StandardProjectile {
 public:
  void Awake() override;

  TD_REFLECT(EarthProjectile)
};

// The fighter of the Earth. It stays within its tower's reach, walks to the enemy nearest the end
// of the path, holds it and strikes it on the blow frame of its animation.
class Earthfighter : public StandardFighter {
 public:
  static constexpr float kScale = 0.35f;  // drawn at this size

  Ref<EarthTower> earthTower;  // the summoning tower, set at the summon
  std::vector<SpriteRef> newSprite;
  Ref<GifScriptNoDestroy> gifScriptNoDestroy;

  void Start() override;
  // One melee blow on the target: crit-rolled with the tower's crit, physical, with the tower's
  // item effects.
  void Attack();

  TD_REFLECT(Earthfighter)

 protected:
  bool MayGoFor(const Object& enemy) const override;
  Vec3 FacingRight() const override { return {kScale, kScale, 1}; }
  Vec3 FacingLeft() const override { return {-kScale, kScale, 1}; }
  // Walks on while not yet striking; once within reach it holds the enemy and starts its blows.
  void WithTarget() override;

 private:
  Routine FightRoutine();
  bool InReach() const;
};

}  // namespace td
