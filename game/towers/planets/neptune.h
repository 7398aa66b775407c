#pragma once
// Neptune: physical homing shots; when its energy is full the planet pulses and waits for the
// player's tap, which sends a straight magic tide through the spot where its target stands,
// hurting every enemy it passes. With the Timer bond the tide grows with the enemies in range.
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class NeptuneTower : public StandardTower {
 public:
  SoundRef hitSound;                  // not used: the shots and the tide carry their own sounds
  Ref<SpriteRenderer> towerRenderer;  // pulses while the skill waits
  bool CanPlaySkill = false;          // the player has asked for the skill

  void Start() override;
  // The standard frame step; then a ready skill pulses the planet, and one the player asked for
  // leaves at once.
  void Update() override;
  // Shoots on every step; a full bar makes the skill ready instead of spending it.
  void EnergyStep() override { AttackThenCharge(); }
  void FullBar() override { Default->SkillReady = true; }
  // A physical shot with the crit roll; counted as an attack even without a shot template.
  void Attack() override;
  // The tide toward the target: magic skill damage raised by the Timer bond's share per enemy
  // in range, dealt as magic damage.
  void Skill() override;
  // The player's tap asks for the skill when the bar is full and the planet has a target.
  void OnTap() override;

  // The planet's alpha pulses 0.5 -> 1 -> 0.5 once a second of game time.
  void Flashing();
  void ResetFlashing();

  TD_REFLECT(NeptuneTower)
};

// Neptune's shot: the standard homing shot, always physical.
class NeptuneProjectile : public StandardProjectile {
 public:
  float DealDamage(Enemy& enemy) override { return enemy.TakeDamage(damage, 1); }

  TD_REFLECT(NeptuneProjectile)
};

// The tide. On its first frame it fixes its course toward the spot its target stood on and
// sounds once; then it runs straight on for twice its lifetime base, hurting every enemy it
// enters and passing through them. A tide that stops moving (no course) removes itself.
class NeptuneSkill : public Behaviour {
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
  SoundRef hitSound;  // the launch sound
  float Destroytime = 0;
  Vec3 tempposition;
  Ref<TowerDefault> towerDefault;
  bool iscrit = false;
  Ref<Object> critEffect;
  Ref<AddbufftoEnemy> addbufftoEnemy;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // Only the first target counts: the tower may set it before the tide's first frame.
  void SetTarget(Object* newTarget);
  void PlayHitEffects();

  TD_REFLECT(NeptuneSkill)

 private:
  bool moved_ = false;  // it has taken its first step: from then on a halt means it is stuck
  float age_ = 0;
  Ref<SpriteRenderer> picture_;  // on a child, so the hit shape keeps its size
  Vec3 pictureScale_{1, 1, 1};
};

}  // namespace td
