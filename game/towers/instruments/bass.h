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

// The sound wave. On its first frame it fixes its course toward the spot its target stood on
// and its lifetime; then it flies straight on, hitting every enemy it enters, each time it
// enters it. It holds still, and its lifetime with it, during the clock stop. Its picture (on a
// child, so the hit shape keeps its size) swells and fades as the wave travels.
class BassSkill : public Behaviour {
 public:
  float speed = 10;
  float damage = 10;
  int damageType = 2;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  Ref<Object> target;
  Vec2 beginposition;
  Vec2 direction;
  Vec2 position;
  bool hasSet = false;
  SoundRef hitSound;
  float Destroytime = 0;
  bool iscrit = false;
  Ref<Object> critEffect;
  Ref<TowerDefault> towerDefault;
  Ref<AddbufftoEnemy> addbufftoEnemy;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void SetTarget(Object* newTarget) { target = newTarget; }
  void PlayHitEffects();

  TD_REFLECT(BassSkill)

 private:
  float age_ = 0;  // seconds flown, clock stop excluded
  Ref<GameData> gameData_;
  Ref<SpriteRenderer> picture_;
  Vec3 pictureScale_{1, 1, 1};
  float pictureAlpha_ = 1;
};

}  // namespace td
