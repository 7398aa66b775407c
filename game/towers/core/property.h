#pragma once
// A tower's information panel: nine labels with its current stats, opened by tapping the tower
// and closed by any touch that does not land on it.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class property : public Behaviour {
 public:
  Ref<Object> target;
  Ref<Collider> towerCollider;
  Ref<TowerDefault> towerDefault;
  std::vector<Ref<Text>> propertyText;

  // Collects the labels and hides the panel as soon as it exists, so the first tap on the tower
  // is the one that opens it.
  void Awake() override;
  void Update() override;

  void SetTarget(Object* newTarget);
  void UpdateUI();

  // The nine lines the panel shows for a record, in label order.
  static std::vector<std::string> Lines(const TowerDefault& d);

  TD_REFLECT(property)

 private:
  void CollectLabels();
};

// What every information panel (towers', fighters') shares. The text labels among the panel's
// children, in child order.
void CollectPanelLabels(const Object& panel, std::vector<Ref<Text>>& labels);
// One frame of a panel: a touch away from its unit's own collider hides it while shown, any other
// touch refreshes it; a shown panel is refreshed again after that.
void StepInfoPanel(Behaviour& panel, const Collider* unit, void (*refresh)(Behaviour&));

}  // namespace td
