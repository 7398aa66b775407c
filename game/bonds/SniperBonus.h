#pragma once
// Sniper bond: the farther the current target, the harder the hit. Recomputed every frame from
// the target the Sniper or Camera tower hands over.
#include "game/bonds/BondBonus.h"
#include "game/match/SceneNames.h"

namespace td {

class SniperBonus : public BondBonus {
 public:
  Ref<Bond> Sniper;
  float BondSpeedAdd = 0;  // configured, not used
  Ref<Object> target;      // set every frame by the tower that carries this bonus

  void Start() override;
  void Update() override;

  TD_REFLECT(SniperBonus)

 protected:
  const char* BondObjectName() const override { return bonds::Sniper; }
  Ref<Bond>& BondField() override { return Sniper; }
  void ApplyLevel(int level) override;
};

}  // namespace td
