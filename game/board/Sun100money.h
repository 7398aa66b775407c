#pragma once
// Grants two free pieces when the player's money first reaches 80 and then 120. Money is not
// taken; each grant waits for a free bench cell and happens once per lifetime of the object.
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "game/match/GameData.h"

namespace td {

class TowerDefault;

class Sun100money : public Behaviour {
 public:
  static constexpr int kSun2Money = 80;   // money that grants the two-star Sun
  static constexpr int kSun3Money = 120;  // and the three-star one
  Ref<GameData> gameData;
  Ref<Object> YesDownSlot;  // bench cell taken by the last grant
  Prefab<TowerDefault> towerPrefab2;
  Prefab<TowerDefault> towerPrefab3;
  bool CanSetSun2 = true;
  bool CanSetSun3 = true;

  void Start() override;
  void Update() override;

  TD_REFLECT(Sun100money)

 private:
  // One grant: on success the piece stands on a cell and the flag is cleared.
  void Grant(int moneyNeeded, const Ref<Object>& prefab, bool& pending);
};

}  // namespace td
