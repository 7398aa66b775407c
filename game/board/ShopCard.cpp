#include "game/board/ShopCard.h"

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
  gameData->Money -= towerCost;
  Destroy(&object());
}

void TowerButton::SpawnTower() {
  if (Affordable() && PlaceOnFreeBenchCell()) Sold();
}

}  // namespace td
