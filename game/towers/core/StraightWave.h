#pragma once
// A wave a tower sends across the road. On its first frame it fixes its course toward the spot its
// target stood on (without a target it removes itself); then it flies straight on for its
// lifetime, hitting every enemy it enters, each time it enters it, and sounding at each. It holds
// still, and its lifetime with it, during the clock stop. Its picture (on a child, so the hit
// shape keeps its size) swells and fades as the wave runs its course; kinds say by how much.
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/match/GameData.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class StraightWave : public Behaviour {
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

  TD_REFLECT(StraightWave)

 protected:
  // Over its course the picture grows to (1 + growth) times its size and keeps (1 - fade) of its
  // opacity.
  StraightWave(float growth, float fade) : growth_(growth), fade_(fade) {}

 private:
  float growth_, fade_;
  float age_ = 0;  // seconds flown, clock stop excluded
  Ref<GameData> gameData_;
  Ref<SpriteRenderer> picture_;
  Vec3 pictureScale_{1, 1, 1};
  float pictureAlpha_ = 1;
};

}  // namespace td
