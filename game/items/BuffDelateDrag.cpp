#include "game/items/BuffDelateDrag.h"

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"
#include "game/match/SceneNames.h"

namespace td {

void BuffDelateDrag::Start() {
  ItemDragBase::Start();
  if (!gameData) gameData = engine().assets().Get<GameData>(names::GameData);
}

void BuffDelateDrag::Update() {
  const bool preparing = gameData && gameData->ispreparing;
  if (engine().input().touchCount() == 0 || !preparing) {
    // Outside the preparation phase the tool stays in the bar; a drag cut short by the wave's
    // start ends here too.
    MoveUnder(buffslot);
    if (istouching) {
      istouching = false;
      ReturnToStart();
    }
    return;
  }
  switch (FollowTouch()) {
    case TouchStep::Grabbed:
      // Carried above the bar, so the bar does not lay it out while it moves.
      MoveUnder(buffCanvas);
      break;
    case TouchStep::Released:
      MoveUnder(buffslot);
      if (Towertransform) DeleteTool();
      else ReturnToStart();
      break;
    case TouchStep::Lost:
      MoveUnder(buffslot);
      break;
    default:
      break;
  }
}

void BuffDelateDrag::DeleteTool() {
  Tint(kPlainTint);
  MoveUnder(buffslot);
  if (Towertransform) {
    towerDragHandler = Towertransform->GetComponent<TowerDragHandler>();
    if (towerDragHandler) towerDragHandler->DelateAllBuff();
  }
  ForgetTower();
  ReturnToStart();
}

TD_FIELDS_OF(BuffDelateDrag, ItemDragBase)
  TD_FIELD(BuffCollider) TD_FIELD(istouching) TD_FIELD(startPosition) TD_FIELD(Towertransform)
  TD_FIELD(buffCanvas) TD_FIELD(buffslot) TD_FIELD(TowerBuff) TD_FIELD(towerDragHandler)
  TD_FIELD(gameData) TD_METHOD(DeleteTool)
TD_FIELDS_END

}  // namespace td
