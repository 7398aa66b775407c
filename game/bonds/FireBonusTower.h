#pragma once
// A Fire-bond tower's part in the bond: its share of every burn (damage x range x 0.08, on the
// board or the bench) and, by bond level, the fire damage rate the planet towers' fire hits use.
#include "game/bonds/BondBonus.h"
#include "game/match/SceneNames.h"

namespace td {

class FireBonusTower : public BondBonus {
 public:
  Ref<Bond> Fire;
  float damage = 0;  // burn damage per second this tower adds to every burning enemy

  TD_REFLECT(FireBonusTower)

 protected:
  const char* BondObjectName() const override { return bonds::Fire; }
  Ref<Bond>& BondField() override { return Fire; }
  void ApplyLevel(int level) override;
};

}  // namespace td
