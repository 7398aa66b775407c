#pragma once
// Lays out its object's children in rows, every frame after the game's own steps: the item bar
// and the offer panel use it so that new items and offers find their place by themselves.
// Children that are hidden or on their way out keep no place; one held by the finger keeps its
// place but is left where the finger takes it.
#include <vector>

#include "engine/core/engine.h"

namespace td {

class ItemRowLayout : public Behaviour {
 public:
  Vec2 firstPosition;       // local position of the first place
  Vec2 spacing{1.1f, 1.1f};  // between places, in the parent's units (world units or screen pixels)
  int columns = 0;          // places per row; 0 keeps every child in one row
  bool centerRows = false;  // rows centred on firstPosition.x instead of starting there

  void LateUpdate() override;
  // Places the children now.
  void Arrange();

  TD_REFLECT(ItemRowLayout)

 private:
  struct Place {
    Object* child;
    int rank;
    bool held;
  };
  std::vector<Place> placed_;  // scratch of Arrange
};

}  // namespace td
