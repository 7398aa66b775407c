/*
 * Start routes the button's click to SpawnTower. A sale checks Affordable, then places the piece,
 * and calls Sold last, so a full bench costs nothing.
 */
#include "game/board/ShopCard.h"

#include "engine/core/reflect_define.h"
#include "game/board/BenchCells.h"

namespace td {

void ShopCard::Start() {
  if (!button) return;
  // The button may outlive the card; a click after the card is gone does nothing.
  Ref<ShopCard> self(this);
  button->AddListener([self] {
    if (self) self->SpawnTower();
  });
}

bool ShopCard::Affordable() const {
  // Sold only marks the card for destruction, so a further click could still arrive;
  // pendingDestroy stops a second sale.
  return !object().pendingDestroy() && gameData && gameData->Money >= towerCost;
}

bool ShopCard::PlaceOnFreeBenchCell() {
  if (!towerPrefab) return false;
  Object* cell = TakeFreeBenchCell();
  if (!cell) return false;
  YesDownSlot = cell;
  Instantiate(*towerPrefab, cell->position(), 0);
  return true;
}

void ShopCard::Sold() {
  // Callers must have passed Affordable first: it rejects a null gameData, which is not checked
  // again here.
  gameData->Money -= towerCost;
  Destroy(&object());
}

void TowerButton::SpawnTower() {
  if (Affordable() && PlaceOnFreeBenchCell()) Sold();
}

TD_FIELDS_OF(ShopCard, Behaviour)
  TD_FIELD(towerPrefab) TD_FIELD(towerCost) TD_FIELD(gameData) TD_FIELD(YesDownSlot)
  TD_FIELD(button) TD_FIELD(buttonObj) TD_FIELD(countdownPanel) TD_METHOD(SpawnTower)
TD_FIELDS_END

TD_FIELDS_OF(TowerButton, ShopCard)
  TD_INHERIT
TD_FIELDS_END

}  // namespace td
