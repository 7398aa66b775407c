/*
 * Turns a tower's full bar into a fighter and keeps that fighter tied to its place. Summon
 * reserves the place, then fills in the home, tower link and full health that the fighter's own
 * Start relies on. Update shifts the homes during preparation, and OnDestroy clears the places.
 */
#include "game/fighters/SummoningTower.h"

#include "engine/core/reflect_define.h"
#include "game/fighters/FighterDefault.h"
#include "game/fighters/FighterSlots.h"

namespace td {

// The tower's own link wins; otherwise its record's is used, and null means no match data.
GameData* SummoningTower::Match() const {
  if (gameData) return gameData.get();
  return Default ? Default->gameData.get() : nullptr;
}

void SummoningTower::Update() {
  StandardTower::Update();
  if (Suspended()) return;
  if (GameData* g = Match(); g && g->ispreparing) fighter_slots::Reanchor(fighters, object().position());
}

int SummoningTower::AddToFirstEmptySlot(Object* fighter) { return fighter_slots::AddToFirstEmptySlot(fighters, fighter); }

Object* SummoningTower::Summon(const Object* tmpl, int& slot) {
  // A fighter made and removed within the step would never be seen: none is made.
  if (!tmpl || !Default || !fighter_slots::HasEmptySlot(fighters)) return nullptr;
  Object* f = Instantiate(*tmpl, Vec3{100, 100, 100}, 0);
  // HasEmptySlot was checked above, so this cannot return -1 and Place gets a real index.
  slot = AddToFirstEmptySlot(f);
  if (auto* routine = f->GetComponent<StandardFighter>()) {
    routine->startposition = fighter_slots::Place(object().position(), slot);
    routine->towerDefault = Default;
  }
  // The bar is emptied only here, past the early return, so a refused summon keeps its charge.
  Default->CD = 0;
  if (auto* record = f->GetComponent<FighterDefault>()) {
    record->towerDefault = Default;
    record->MaxHealth = static_cast<float>(fighterMaxhealth);
  }
  return f;
}

void SummoningTower::OnDestroy() { fighter_slots::DestroyAll(fighters); }

TD_FIELDS_OF(SummoningTower, StandardTower)
  TD_INHERIT TD_FIELD(fighters) TD_FIELD(fighterMaxhealth) TD_FIELD(gameData)
TD_FIELDS_END

}  // namespace td
