#pragma once
// Spins its object about the axis into the screen; stands still during the clock stop.
#include "engine/core/engine.h"
#include "game/match/GameData.h"

namespace td {

class RotateObject : public Behaviour {
 public:
  float rotationSpeed = 90;
  Ref<GameData> gameData;

  void Start() override;
  void Update() override;

  TD_REFLECT(RotateObject)
};

}  // namespace td
