#pragma once
// Aura skills: a skill object bound to its owner enemy (usually a child in the owner's template)
// that is on for `continuetime` seconds and off for `CDtime`, over and over, for the owner's
// whole life. While on it stands at `posi` from its owner; while off it is parked far out of
// view, where it touches nothing.
// - `DefSkill` (shield): destroys tower projectiles that enter it and hurts fighters inside.
// - `CureSkill` (healing): heals the enemies inside it.
// - `Invisibleskill`: the owner cannot be seen by towers and fighters, nor counted at a wave's end.
// - `AttractSkill` (lure): the owner looks nearest to the base, so towers and fighters prefer it.
// - `whiteSkill` (armour): the owner's defences and damage are much higher.
// The stepped ones count their time in one-second steps that stand still during the clock stop;
// the invisibility keeps plain time.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/enemies/Enemy.h"
#include "game/match/GameData.h"

namespace td {

// What the five share; each lists its own fields for the data files.
class AuraSkill : public Behaviour {
 public:
  Ref<Object> target;  // the owner enemy; its parent when left unset
  float continuetime = 5;
  float CDtime = 7;
  bool isskilling = false;
  Vec3 posi;
  Ref<GameData> gameData;
  Ref<Object> BuffUIPrefab;  // the icon above the owner while the aura is on

  void Start() override;
  void Update() override;
  void OnDestroy() override;  // its icon goes with it

  TD_REFLECT(AuraSkill)

 protected:
  // The on/off cycle, from the first frame; stepped time unless a skill says otherwise.
  virtual Routine Cycle();
  virtual bool StartsOn() const { return false; }
  virtual void SwitchOn() {}
  virtual void SwitchOff() {}
  // Each frame the skill stands at its owner.
  virtual void AtOwner() {}

  // Whole one-second steps until `seconds` are counted; the clock stop holds each step's end.
  Routine Steps(float seconds);
  void TurnOn();
  void TurnOff();
  bool ClockStopped() const { return gameData && gameData->isclock; }
  bool OwnerDying() const;

 private:
  Ref<Object> icon_;
};

class DefSkill : public AuraSkill {
 public:
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  std::vector<Ref<Object>> fighters;

  DefSkill() { posi = {0, -0.4f, 0}; }
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  TD_REFLECT(DefSkill)

 private:
  Routine HitFighters();
};

class CureSkill : public AuraSkill {
 public:
  float healAmount = 2;
  float healInterval = 0.1f;
  std::vector<Ref<Object>> enemys;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;

  CureSkill() { posi = {0, -0.7f, 0}; }
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  TD_REFLECT(CureSkill)

 private:
  Routine Heal();
};

class Invisibleskill : public AuraSkill {
 public:
  Ref<SpriteRenderer> spriteRenderer;

  Invisibleskill() { posi = {0, -0.1f, 0}; }
  void Start() override;

  TD_REFLECT(Invisibleskill)

 protected:
  Routine Cycle() override;
  void SwitchOn() override;
  void SwitchOff() override;
  void AtOwner() override;

 private:
  void SetAlpha(float a);
};

class AttractSkill : public AuraSkill {
 public:
  AttractSkill() { posi = {0, -0.7f, 0}; }

  TD_REFLECT(AttractSkill)

 protected:
  bool StartsOn() const override { return true; }
  void SwitchOn() override;
  void SwitchOff() override;

 private:
  void Lure(float sign);
};

class whiteSkill : public AuraSkill {
 public:
  whiteSkill() { posi = {0, -0.5f, 0}; }
  void Start() override;

  TD_REFLECT(whiteSkill)

 protected:
  bool StartsOn() const override { return true; }
  void SwitchOn() override;
  void SwitchOff() override;

 private:
  Ref<EnemyDefault> owner_;
};

}  // namespace td
