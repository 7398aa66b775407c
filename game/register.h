#pragma once
namespace td {
// Registers every class of the game under the name the data files use. Call once at start-up.
void RegisterGameComponents();

// One per folder of game/.
void RegisterMatchComponents();
void RegisterBoardComponents();
void RegisterTowerCoreComponents();
void RegisterEnemyComponents();
void RegisterEffectComponents();
void RegisterPresentationComponents();
void RegisterTowerComponents();
void RegisterBondComponents();
void RegisterFireElectricComponents();
void RegisterItemComponents();
}  // namespace td
