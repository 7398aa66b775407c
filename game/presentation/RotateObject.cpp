#include "game/presentation/RotateObject.h"

#include "engine/data/assets.h"

namespace td {

void RotateObject::Start() {
  if (!gameData) gameData = engine().assets().Get<GameData>("GameData");
}

void RotateObject::Update() {
  if (gameData && gameData->isclock) return;
  object().localRotation += rotationSpeed * Time::deltaTime();
}

}  // namespace td
