#pragma once
// The range circle of a tower: a first touch on the tower shows it, the next touch anywhere hides
// it. The skill variant belongs to towers with a skill button and stays open while it is pressed.
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/towers/core/SkillButton.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

// Shared by both indicators: scale and place the circle, and the touch test.
class RangeCircle : public Behaviour {
 public:
  // Scales the circle to the range and puts it under the tower.
  void FitCircle(Object& circle, float range) const;
  void PlaceCircle(Object& circle) const;
  // The collider under the touch belongs to this tower.
  bool TouchOnTower(const Ref<Collider>& towerCollider) const;
};

class TowerRangeIndicator : public RangeCircle {
 public:
  Ref<Object> rangeSprite;
  Ref<TowerDefault> tower;
  Ref<TowerDefault> Default;
  Ref<Object> Panel;
  Ref<Collider> towerCollider;

  void Awake() override;
  void Start() override;
  void Update() override;

  TD_REFLECT(TowerRangeIndicator)
};

class TowerSkillRangeIndicator : public RangeCircle {
 public:
  Ref<Object> rangeSprite;
  Ref<TowerDefault> tower;
  Ref<Object> Panel;
  Ref<Button> button;
  Ref<SkillButton> buttonsown;
  Ref<Collider> towerCollider;

  void Awake() override;
  void Start() override;
  void Update() override;

  TD_REFLECT(TowerSkillRangeIndicator)
};

}  // namespace td
