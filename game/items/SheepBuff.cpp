#include "game/items/SheepBuff.h"

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/match/SceneNames.h"

namespace td {

void SheepBuff::Start() {
  if (!buffDrag) buffDrag = GetComponent<BuffDrag>();
  if (!gameData) gameData = engine().assets().Get<GameData>(names::GameData);
}

void SheepBuff::Update() {
  if (!buffDrag) return;
  TowerDefault* tower = buffDrag->TowerBuff.get();
  if (tower && gameData && gameData->ispreparing) tower->AddSheepSpeed = 0;
  if (buffDrag->isSetbuff) {
    if (!tower) return;
    towerDefault = tower;
    // Past the hundredth attack the ramp holds its last value.
    if (tower->AttackCount <= kRampAttacks)
      tower->AddSheepSpeed = static_cast<float>(tower->AttackCount * tower->sheepnum);
    return;
  }
  // Taken off: the tower it ramped loses the ramp, whichever tower the item hovers now.
  if (towerDefault) {
    towerDefault->AddSheepSpeed = 0;
    towerDefault.Reset();
  }
}

TD_FIELDS_OF(SheepBuff, Behaviour)
  TD_FIELD(buffDrag) TD_FIELD(gameData) TD_FIELD(towerDefault) TD_FIELD(AddAttackSpeed)
TD_FIELDS_END

}  // namespace td
