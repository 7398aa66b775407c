#pragma once
// Moving a tower piece with the finger: pick it up, drop it on a free board or bench cell, or on
// the sell cell. The number of towers on the board is capped by the player's level; during a wave
// only bench towers can be picked up.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/board/BoardParts.h"
#include "game/match/GameData.h"
#include "game/towers/core/TowerDefault.h"
#include "game/towers/core/TowerParts.h"

namespace td {

class TowerDragHandler : public TowerMover {
 public:
  Ref<Camera> mainCamera;
  Vec3 offset{-0.5f, -0.5f, 0};  // configured, not used
  Ref<TowerDragHandler> handler;  // not used
  // The cells as the last drop found them (read only when a drop needs them).
  std::vector<Ref<Object>> YesSlot;      // free board cells
  std::vector<Ref<Object>> NoSlot;       // taken board cells
  std::vector<Ref<Object>> YesDownSlot;  // free bench cells
  std::vector<Ref<Object>> NoDownSlot;   // not used
  Ref<Object> SellSlot;  // found at start
  Vec3 startPosition;  // where the tower stood when the drag began
  Ref<Collider> towerCollider;
  bool isOK = true;  // settled on a cell
  // istouching (being dragged) is the mover's
  Ref<GameData> gameData;
  Vec3 firstBuffPosition{-0.75f, 0.5f, -5};
  Ref<TowerDefault> towerDefault;
  // The bond list on the object named "Bonds"; told to recount the bonds after every drop and
  // when the tower goes.
  Ref<BoardRecount> allbond;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shows the tower's item icons in a row 0.4 apart above the tower, in front of it.
  void appearAndSortingBuff();
  // Takes every item off the tower, undoing what each one added.
  void DelateAllBuff();

  TD_REFLECT(TowerDragHandler)

 private:
  void HideBuff();
  void PickUp(const Vec3& touchPoint);
  void Drop();
  void ReturnToStart();
  void RecountBonds();
  static void Collect(std::vector<Ref<Object>>& into, const char* tag);
};

}  // namespace td
