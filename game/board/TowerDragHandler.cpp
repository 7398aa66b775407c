#include "game/board/TowerDragHandler.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/board/BenchCells.h"
#include "game/board/BoardCell.h"
#include "game/match/SceneNames.h"

namespace td {
namespace {

constexpr float kSnapReach = 0.5f;  // a drop this close to a free cell lands on it
constexpr float kSellReach = 1.0f;  // a drop this close to the sell cell sells the tower
constexpr float kBuffSpacing = 0.4f;

// Undoes what one equipped item adds to its tower and sends it back to the item bar.
void UnequipItem(Object& item) {
  if (auto* worn = item.GetComponent<TowerItem>()) worn->TakeOffTower();
}

}  // namespace

void TowerDragHandler::Start() {
  // The built-in fallback camera belongs to no object: a link to it would break the state dump.
  Camera* camera = Camera::main();
  mainCamera = camera && !camera->isBuiltIn() ? camera : nullptr;
  Object* bonds = FindObject(names::Bonds);
  allbond = bonds ? bonds->GetComponent<BoardRecount>() : nullptr;
  SellSlot = FindObject(names::SellSlot);
  towerCollider = GetComponent<Collider>();
  towerDefault = GetComponent<TowerDefault>();
  if (!gameData && towerDefault) gameData = towerDefault->gameData;
  firstBuffPosition = {-0.75f, 0.5f, -5};
}

void TowerDragHandler::Collect(std::vector<Ref<Object>>& into, const char* tag) {
  into.clear();
  for (Object* o : FindGameObjectsWithTag(tag)) into.push_back(o);
}

void TowerDragHandler::Update() {
  const Input& input = engine().input();
  if (input.touchCount() == 0 || !towerDefault) return;
  const Touch& touch = input.GetTouch(0);
  Vec3 point{touch.worldPoint.x, touch.worldPoint.y, 0};
  switch (touch.phase) {
    case TouchPhase::Began:
      PickUp(point);
      break;
    case TouchPhase::Moved:
      if (istouching) object().SetPosition(point);
      break;
    case TouchPhase::Ended:
      if (istouching) Drop();
      break;
    case TouchPhase::Canceled:
      // A lost touch must not leave the tower attached to the next finger: it goes back.
      if (istouching) {
        ReturnToStart();
        istouching = false;
        appearAndSortingBuff();
      }
      break;
    case TouchPhase::Stationary:
      break;
  }
}

void TowerDragHandler::PickUp(const Vec3& touchPoint) {
  // Board towers stay where they are while a wave runs; bench towers can always be moved.
  bool preparing = gameData && gameData->ispreparing;
  if (!preparing && !towerDefault->isDown) return;
  if (engine().input().touchBeganOnButton()) return;  // a tap on a button is for the button
  Collider* hit = engine().physics().OverlapPoint(touchPoint);
  if (!hit || hit != towerCollider.get()) return;
  startPosition = object().position();
  isOK = false;
  istouching = true;
  HideBuff();
}

void TowerDragHandler::Drop() {
  // The cells as they are at the drop (the sell cell was found at start).
  Collect(YesSlot, tags::YesSlot);
  Collect(NoSlot, tags::NoSlot);
  Collect(YesDownSlot, tags::YesDownSlot);
  if (!SellSlot) SellSlot = FindObject(names::SellSlot);
  Object& tower = object();
  bool boardHasRoom = gameData && static_cast<int>(NoSlot.size()) < gameData->Level;
  if (boardHasRoom || !towerDefault->isDown) {
    for (const Ref<Object>& cell : YesSlot) {
      if (cell && WithinReach(cell->position(), tower.position(), kSnapReach)) {
        tower.SetPosition(cell->position());
        isOK = true;
        towerDefault->isDown = false;
        break;
      }
    }
  }
  for (const Ref<Object>& cell : YesDownSlot) {
    if (cell && WithinReach(cell->position(), tower.position(), kSnapReach)) {
      tower.SetPosition(cell->position());
      isOK = true;
      towerDefault->isDown = true;
      tower.SetRotation(0);
      break;
    }
  }
  if (SellSlot && gameData && WithinReach(SellSlot->position(), tower.position(), kSellReach)) {
    gameData->Money += towerDefault->sellmoney;
    Destroy(&tower);
  } else if (!isOK) {
    ReturnToStart();
  }
  istouching = false;
  // A cell taken by this drop is taken at once, and the one the tower left is free again.
  BoardCell::RetagAll(engine().scene());
  RecountBonds();
  appearAndSortingBuff();
}

void TowerDragHandler::ReturnToStart() { object().SetPosition(startPosition); }

void TowerDragHandler::RecountBonds() {
  if (allbond) allbond->CanCheck = true;
}

void TowerDragHandler::HideBuff() {
  if (!towerDefault) return;
  for (const Ref<Object>& item : towerDefault->Buff)
    if (item) item->SetActive(false);
}

void TowerDragHandler::appearAndSortingBuff() {
  if (!towerDefault) return;
  Vec3 first = object().position() + firstBuffPosition;
  int i = 0;
  for (const Ref<Object>& item : towerDefault->Buff) {
    if (!item) continue;  // unequipped items leave no gap in the row
    item->SetActive(true);
    item->SetPosition(first + Vec3{kBuffSpacing * static_cast<float>(i), 0, 0});
    ++i;
  }
}

void TowerDragHandler::DelateAllBuff() {
  if (!towerDefault) return;
  std::vector<Ref<Object>>& items = towerDefault->Buff;
  while (!items.empty()) {
    if (Object* item = items.back().get()) UnequipItem(*item);
    items.pop_back();
  }
  towerDefault->specialBuffs.clear();
}

void TowerDragHandler::OnDestroy() {
  DelateAllBuff();
  RecountBonds();
}

TD_FIELDS_OF(TowerDragHandler, TowerMover)
  TD_FIELD(mainCamera) TD_FIELD(offset) TD_FIELD(handler) TD_FIELD(YesSlot) TD_FIELD(NoSlot)
  TD_FIELD(YesDownSlot) TD_FIELD(NoDownSlot) TD_FIELD(SellSlot) TD_FIELD(startPosition)
  TD_FIELD(towerCollider) TD_FIELD(isOK) TD_FIELD(istouching) TD_FIELD(gameData)
  TD_FIELD(firstBuffPosition) TD_FIELD(towerDefault) TD_FIELD(allbond)
TD_FIELDS_END

}  // namespace td
