#pragma once
// The skill button inside a Sun tower: a click switches the tower between its beam and its area
// attack. While it is held down the tower's range circle stays as it is.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/towers/core/TowerParts.h"

namespace td {

class SkillButton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<AttackModeTower> sunTower;  // the Sun tower among its parents
  bool ispoint = false;

  void Start() override;
  void Update() override;  // tracks press and release of its button
  void ChangeSkill();
  // Press and release from the current touch; safe to call more than once a frame.
  void RefreshPress();

  TD_REFLECT(SkillButton)
};

}  // namespace td
