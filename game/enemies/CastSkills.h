#pragma once
// The objects skill enemies cast at towers and what they leave behind:
// - `IceProj` flies to its tower and slows its attacks (`cutTowerspeed`, 5 s);
// - `bonesproj` raises three minions where it was cast, who walk on from the caster's place;
// - `bossskill` bans every tower it touches (`BanTower`, 3 s) and hurts fighters;
// - `AddSpeedSkill` hastens every enemy it touches (`enemyspeedadd`, 4 s), the mage boss aside;
// - `BossBoomProj` hurts the fighters it touches; `creatboom` leaves a blast where its object goes.
// How long the rings and blasts live and how they grow is up to their templates.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/UnitEffect.h"

namespace td {

class TowerDefault;

class IceProj : public Behaviour {
 public:
  float damage = 10;  // carried, not dealt: the ice only slows
  Ref<Object> target;
  float speed = 10;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  Ref<Object> BuffUIPrefab;  // the slow's icon above the tower

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  TD_REFLECT(IceProj)
};

// The tower's base attack rate at 0.6 of itself, its sprite tinted ice blue.
class cutTowerspeed : public UnitEffect {
 public:
  Ref<TowerDefault> towerDefault;
  Ref<SpriteRenderer> spriteRenderer;

  void Update() override;

  TD_REFLECT(cutTowerspeed)

 protected:
  double Lifetime() const override { return 5; }
  void Apply() override;
  void Undo() override;
};

class bonesproj : public Behaviour {
 public:
  Ref<Object> bonePrefab;
  int wayindex = 0;
  float movedistance = 0;

  void Start() override;

  TD_REFLECT(bonesproj)

 private:
  Routine Summon();
};

class bossskill : public Behaviour {
 public:
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  Ref<Object> iceprefer;
  float damage = 0;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  TD_REFLECT(bossskill)
};

// The tower may not attack; an ice marker stands on it meanwhile.
class BanTower : public UnitEffect {
 public:
  Ref<TowerDefault> towerDefault;
  Ref<Object> iceprefer;
  Ref<Object> ice;

  void Update() override;

  TD_REFLECT(BanTower)

 protected:
  double Lifetime() const override { return 3; }
  void Apply() override;
  void Undo() override;
};

class AddSpeedSkill : public Behaviour {
 public:
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  Ref<Object> BuffUIPrefab;  // the haste's icon above each enemy it hastens

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  TD_REFLECT(AddSpeedSkill)
};

// Faster and tougher for a while, tinted red; the mage boss that casts it is left as it is.
class enemyspeedadd : public UnitEffect {
 public:
  Ref<EnemyDefault> enemydef;
  Ref<SpriteRenderer> spriteRenderer;

  TD_REFLECT(enemyspeedadd)

 protected:
  double Lifetime() const override { return 4; }
  void Apply() override;
  void Undo() override;
  bool ShowsIcon() const override { return changed_; }

 private:
  bool changed_ = false;
};

class BossBoomProj : public Behaviour {
 public:
  float damage = 10;
  float speed = 10;  // carried, not used: the blast stands where it was made
  Ref<Collider> collider2d;
  Ref<Body> rb2d;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  TD_REFLECT(BossBoomProj)
};

class creatboom : public Behaviour {
 public:
  Ref<Object> boomPrefab;

  void OnDestroy() override;

  TD_REFLECT(creatboom)
};

}  // namespace td
