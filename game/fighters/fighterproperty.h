#pragma once
// A fighter's information panel: its damage, attack speed, full health, defences and what it
// does, opened by tapping the fighter and closed by any touch that does not land on it.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/fighters/FighterDefault.h"

namespace td {

class fighterproperty : public Behaviour {
 public:
  Ref<Object> target;  // the fighter
  Ref<Collider> fighterCollider;
  Ref<FighterDefault> fighterDefault;
  std::vector<Ref<Text>> propertyText;

  // Collects the labels and hides the panel as soon as it exists, so the first tap on the
  // fighter is the one that opens it.
  void Awake() override;
  void Update() override;

  void SetTarget(Object* fighter);
  void UpdateUI();

  // The six lines the panel shows for a fighter, in label order.
  static std::vector<std::string> Lines(const FighterDefault& f);

  TD_REFLECT(fighterproperty)
};

}  // namespace td
