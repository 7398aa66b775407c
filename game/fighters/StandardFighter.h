#pragma once
// The routine every summoned fighter shares: stand at home between waves, walk out to the enemy
// nearest to the end of the path, hold it in place, and come home when it is gone. A summoning
// tower's fighter derives from StandardFighter and overrides only what it does differently (which
// enemies it may go for, how it turns, what it does while holding, how it dies).
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/fighters/FighterDefault.h"
#include "game/match/GameData.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class GifScriptNoDestroy;

class StandardFighter : public Behaviour {
 public:
  // The frame animation's states, when the fighter has one.
  static constexpr int kWalk = 0;
  static constexpr int kHold = 1;
  static constexpr int kRest = 2;
  // Within this 2D distance it reaches its enemy; within kHomeReach it is at home.
  static constexpr float kReach = 0.4f;
  static constexpr float kHomeReach = 0.05f;

  Ref<FighterDefault> fighterDefault;
  Ref<TowerDefault> towerDefault;  // the summoning tower, set by it
  Ref<Object> target;              // the enemy it goes for, may be empty
  bool isfighting = false;
  bool isblock = false;            // it holds its target
  Vec3 startposition;              // its home, set by the tower
  Ref<GameData> gameData;
  Ref<AddbufftoEnemy> addbufftoEnemy;
  Ref<SpriteRenderer> spriteRenderer;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;

  // Takes its parts, switches its shape and body on and goes home.
  void Start() override;
  // Nothing while its tower is on the bench or the clock stands; healed at home between waves;
  // otherwise out after its enemy, then the kind's own last action.
  void Update() override;

  // Goes for the enemy with the least path left: one nobody holds if it saw such an enemy set a
  // new least distance, else one already held, else none. (A free enemy seen before a held one
  // with less path stays the choice; a free one seen after it, with more, is not taken.)
  virtual void FindNearestToEndTarget();
  // Turns the fighter to face the way it walks; a move straight up or down keeps its facing.
  void FlipBasedOnMovement(const Vec3& moveDirection);

  // A fighter that dies its own way (an explosion) instead of the death frames of its record.
  virtual bool DiesByItself() const { return false; }

 protected:
  // Whether it may go for this enemy at all (some fighters stay within their tower's range).
  virtual bool MayGoFor(const Object& enemy) const { (void)enemy; return true; }
  // Its scale when walking right and when walking left.
  virtual Vec3 FacingRight() const { return {1, 1, 1}; }
  virtual Vec3 FacingLeft() const { return {-1, 1, 1}; }
  // The two halves of the step: no enemy chosen, and after one.
  virtual void WithoutTarget();
  virtual void WithTarget();
  // The kind's own last action of a step that got past the bench, the clock stop and the
  // preparation phase.
  virtual void AfterStep() {}

  // Walks toward a point at the fighter's speed and turns that way.
  void WalkToward(const Vec3& point);
  // Shows an animation state on the fighter's frame animation, when it has one.
  void Pose(int state);
  bool Suspended() const;
  bool Preparing() const { return gameData && gameData->ispreparing; }
  float Speed() const { return fighterDefault ? fighterDefault->speed : 0; }

 public:
  TD_REFLECT(StandardFighter)

 private:
  Ref<GifScriptNoDestroy> animation_;  // its frame animation, looked for once
  bool lookedForAnimation_ = false;
};

}  // namespace td
