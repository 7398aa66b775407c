#pragma once
// What every card of the shop row shares: its price, the piece it sells and its button. A card
// is sold once; buying destroys it and its place in the row stays empty until the next refresh.
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"

namespace td {

class TowerDefault;
class OneStarMerge;

class ShopCard : public Behaviour {
 public:
  Prefab<TowerDefault> towerPrefab;  // the one-star piece it sells
  int towerCost = 1;
  Ref<GameData> gameData;
  Ref<Object> YesDownSlot;  // bench cell taken by the last purchase
  Ref<Button> button;
  Ref<Object> buttonObj;       // configured, not used
  Ref<Object> countdownPanel;  // configured, not used

  void Start() override;
  // The click action.
  virtual void SpawnTower() = 0;
  // The one-star manager of the kind the card sells; null for a card without merging.
  virtual const OneStarMerge* KindMerge() const { return nullptr; }

  TD_REFLECT(ShopCard)

 protected:
  // The card can be bought now: it is still in the row and the player has the money.
  bool Affordable() const;
  // Creates the card's piece on a free bench cell; false (and nothing changed) when the bench is
  // full or the card sells nothing.
  bool PlaceOnFreeBenchCell();
  // Takes the price and removes the card from the row.
  void Sold();
};

// A card without merging.
class TowerButton : public ShopCard {
 public:
  void SpawnTower() override;

  TD_REFLECT(TowerButton)
};

}  // namespace td
