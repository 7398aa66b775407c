/*
 * Gathers the registration of all the game's folders behind one call, so start-up code needs to
 * know a single function. Each folder keeps its own list of classes and names; this code decides
 * only which folders take part and in what order.
 */
#include "game/register.h"

#include "game/board/register_board.h"
#include "game/bonds/register_bonds.h"
#include "game/demo/demo.h"
#include "game/effects/register_effects.h"
#include "game/enemies/register_enemies.h"
#include "game/fighters/register_fighters.h"
#include "game/items/register_items.h"
#include "game/match/register_match.h"
#include "game/presentation/register_presentation.h"
#include "game/towers/core/register_core.h"
#include "game/towers/devices/register_devices.h"
#include "game/towers/guns/register_guns.h"
#include "game/towers/instruments/register_instruments.h"
#include "game/towers/planets/register_planets.h"
#include "game/towers/shapes/register_shapes.h"

namespace td {

// A new folder with behaviours needs a call here, placed after the folders it builds on.
void RegisterGameComponents() {
  // Folder by folder from the bottom of the game's layers up.
  RegisterDemoComponents();
  RegisterMatchComponents();
  // This enters the UnitRecord base, so it stays ahead of the enemy and fighter folders higher up.
  RegisterPresentationComponents();
  RegisterEnemyComponents();
  RegisterEffectComponents();
  RegisterTowerCoreComponents();
  RegisterFighterComponents();
  RegisterBoardComponents();
  RegisterBondComponents();
  RegisterItemComponents();
  RegisterGunComponents();
  RegisterDeviceComponents();
  RegisterShapeComponents();
  RegisterInstrumentComponents();
  RegisterPlanetComponents();
}

}  // namespace td
