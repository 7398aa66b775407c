#pragma once
// The Fire bond's fire seekers: five of them wait out of sight for the whole stage, and every half
// second the bond level decides how many are loose on the field (0, 1, 2, 3, then all five).
#include <vector>

#include "engine/core/engine.h"
#include "game/bonds/Bond.h"

namespace td {

class FireBonus : public Behaviour {
 public:
  Ref<Bond> FireBond;
  std::vector<Ref<Object>> Fires;  // the seekers it made, front first
  Ref<Object> Firespreferb;        // template of one seeker

  void Start() override;

  TD_REFLECT(FireBonus)

 private:
  Routine CheckBondlevel();
  void ApplyLevel(int level);
};

}  // namespace td
