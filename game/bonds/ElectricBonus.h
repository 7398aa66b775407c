#pragma once
// An Electric-bond tower's share for the electric item: a fraction of its own damage, attack
// speed, crit and magic by bond level, nothing while it sits on the bench.
#include "game/bonds/BondBonus.h"
#include "game/match/SceneNames.h"

namespace td {

class ElectricBonus : public BondBonus {
 public:
  Ref<Bond> ElectricBond;
  float elcdamage = 0;
  float elcspeeed = 0;  // attacks per second
  float elccrit = 0;    // percent
  float elcmagic = 0;

  TD_REFLECT(ElectricBonus)

 protected:
  const char* BondObjectName() const override { return bonds::Electric; }
  Ref<Bond>& BondField() override { return ElectricBond; }
  void ApplyLevel(int level) override;
};

}  // namespace td
