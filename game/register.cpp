#include "game/register.h"

#include "engine/core/components.h"
#include "game/demo/demo.h"
#include "game/match/GameData.h"

namespace td {

void RegisterGameComponents() {
  auto& r = ComponentRegistry::Get();
  r.RegisterAsset<GameData>("GameData");
  RegisterDemoComponents();
  RegisterMatchComponents();
  RegisterBoardComponents();
  RegisterTowerCoreComponents();
  RegisterEnemyComponents();
  RegisterEffectComponents();
  RegisterPresentationComponents();
  RegisterTowerComponents();
  RegisterBondComponents();
  RegisterFireElectricComponents();
  RegisterItemComponents();
}

}  // namespace td
