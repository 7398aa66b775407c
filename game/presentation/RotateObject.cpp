/*
 * Turns its object by rotationSpeed degrees per second of game time, and skips the step while the
 * match data's clock flag is set.
 */
#include "game/presentation/RotateObject.h"

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/match/SceneNames.h"

namespace td {

void RotateObject::Start() {
  // A reference set in the data is kept; the shared asset only fills an empty one.
  if (!gameData) gameData = engine().assets().Get<GameData>(names::GameData);
}

void RotateObject::Update() {
  if (gameData && gameData->isclock) return;
  object().localRotation += rotationSpeed * Time::deltaTime();
}

TD_FIELDS_OF(RotateObject, Behaviour)
  TD_FIELD(rotationSpeed) TD_FIELD(gameData)
TD_FIELDS_END

}  // namespace td
