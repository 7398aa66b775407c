#pragma once
// The attack-ramp item: while worn, its tower's attack speed grows with every attack of the
// wave, up to the hundredth attack; the ramp starts again in every wave.
#include "engine/core/engine.h"
#include "game/items/BuffDrag.h"
#include "game/match/GameData.h"

namespace td {

class SheepBuff : public Behaviour {
 public:
  Ref<BuffDrag> buffDrag;
  Ref<GameData> gameData;
  Ref<TowerDefault> towerDefault;  // the tower it last ramped
  float AddAttackSpeed = 0;        // kept for the data; the ramp lives in the tower's AddSheepSpeed

  void Start() override;
  void Update() override;

  static constexpr int kRampAttacks = 100;

  TD_REFLECT(SheepBuff)
};

}  // namespace td
