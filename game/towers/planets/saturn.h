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

// The ring wave. On its first frame it fixes its course toward the spot its target stood on and
// its lifetime (without a target it removes itself); then it flies straight on, hitting every
// enemy it enters and sounding at each. It holds still, and its lifetime with it, during the
// clock stop, like the other straight waves.
class SaturnSkill : public Behaviour {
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
  SoundRef hitSound;  // played at every enemy touched
  float Destroytime = 0;
  bool iscrit = false;
  Ref<Object> critEffect;
  Ref<TowerDefault> towerDefault;
  Ref<AddbufftoEnemy> addbufftoEnemy;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // Only the first target counts: the tower may set it before the wave's first frame.
  void SetTarget(Object* newTarget);
  void PlayHitEffects();

  TD_REFLECT(SaturnSkill)

 private:
  float age_ = 0;  // seconds flown, clock stop excluded
  Ref<GameData> gameData_;
  Ref<SpriteRenderer> picture_;  // on a child, so the hit shape keeps its size
  Vec3 pictureScale_{1, 1, 1};
  float pictureAlpha_ = 1;
};

}  // namespace td
