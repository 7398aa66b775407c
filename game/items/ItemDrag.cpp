/*
 * Turns the first touch and the trigger contacts into a drag, and a finished drag into a worn
 * item. Contacts set Towertransform and TowerBuff, while FollowTouch, called from the Update of
 * each kind, moves the object and reports the step. EquipItemDrag acts only on Released: Drop
 * counts the tower's items and either wears this one or puts it back. Once set, isSetbuff shuts
 * out both touches and tower contacts until Deletebuff clears it.
 */
#include "game/items/ItemDrag.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/items/Buff.h"
#include "game/match/SceneNames.h"

namespace td {

// ---- ItemDragBase -------------------------------------------------------------------------

void ItemDragBase::Start() {
  if (!BuffCollider) BuffCollider = GetComponent<Collider>();
  if (Object* c = FindObject(names::BuffCanvas)) buffCanvas = c;
  if (Object* s = FindObject(names::BuffSlot)) buffslot = s;
}

void ItemDragBase::OnTriggerEnter(Collider& other) {
  if (!noticesTowers()) return;
  Object& tower = other.object();
  // The tower entered last replaces an earlier target. A tower that is being destroyed, or that
  // fits refuses, changes nothing, so an earlier target stays.
  if (tower.tag() != tags::Tower || tower.pendingDestroy() || !fits(tower)) return;
  Towertransform = &tower;
  TowerBuff = tower.GetComponent<TowerDefault>();
  Tint(kHoverTint);
}

void ItemDragBase::OnTriggerExit(Collider& other) {
  if (!noticesTowers()) return;
  // Only leaving the tower it is held over counts: sliding off a neighbour keeps the target.
  if (!Towertransform || &other.object() != Towertransform.get()) return;
  ForgetTower();
  Tint(kPlainTint);
}

ItemDragBase::TouchStep ItemDragBase::FollowTouch() {
  const Input& input = engine().input();
  if (input.touchCount() == 0) return TouchStep::None;
  const Touch& touch = input.GetTouch(0);
  const Vec3 point{touch.worldPoint.x, touch.worldPoint.y, 0};
  switch (touch.phase) {
    case TouchPhase::Began: {
      startPosition = object().position();
      Collider* hit = engine().physics().OverlapPoint(point);
      // The null test matters when BuffCollider is unset: two nulls would compare equal, and a
      // touch on empty space would pick the item up.
      if (!hit || hit != BuffCollider.get()) return TouchStep::None;
      istouching = true;
      return TouchStep::Grabbed;
    }
    case TouchPhase::Moved:
      if (!istouching) return TouchStep::None;
      object().SetPosition(point);
      return TouchStep::Moved;
    case TouchPhase::Ended:
      if (!istouching) return TouchStep::None;
      istouching = false;
      // The object stays where the finger left it. The caller must equip it or call ReturnToStart,
      // unlike Lost, where that has already happened.
      return TouchStep::Released;
    case TouchPhase::Canceled:
      // A lost finger must not leave the item stuck to the next touch.
      if (!istouching) return TouchStep::None;
      istouching = false;
      ReturnToStart();
      return TouchStep::Lost;
    case TouchPhase::Stationary:
      break;
  }
  return TouchStep::None;
}

void ItemDragBase::Tint(const Color& c) {
  if (auto* image = GetComponent<Image>()) image->color = c;
}

void ItemDragBase::ForgetTower() {
  Towertransform.Reset();
  TowerBuff.Reset();
}

void ItemDragBase::MoveUnder(const Ref<Object>& container) {
  if (container && !container->pendingDestroy()) object().SetParent(container.get());
}

// ---- EquipItemDrag ------------------------------------------------------------------------

void EquipItemDrag::Start() {
  ItemDragBase::Start();
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  if (!BuffEffect) BuffEffect = GetComponent<Buff>();
  if (!specialBuff) specialBuff = GetComponent<SpecialBuff>();
}

void EquipItemDrag::Update() {
  if (isSetbuff) return;
  if (FollowTouch() == TouchStep::Released) Drop();
}

void EquipItemDrag::Drop() {
  if (Towertransform && TowerBuff) {
    int worn = 0;
    for (const Ref<Object>& item : TowerBuff->Buff)
      if (item) ++worn;  // entries of items that no longer exist take no place
    // With 4 live items the drop succeeds and makes 5; with 5 the item goes back. A list of 6
    // entries of which 2 are empty counts as 4, so it still has room.
    if (worn < kMaxItemsPerTower) {
      SetBuff();
      return;
    }
  }
  ReturnToStart();
}

void EquipItemDrag::SetBuff() {
  if (isSetbuff || !Towertransform || !TowerBuff) return;
  Object& item = object();
  // Set before anything moves, so tower contacts caused by the new parent or scale can no longer
  // change the target.
  isSetbuff = true;
  MoveUnder(buffCanvas);
  item.localScale = {kWornScale, kWornScale, kWornScale};
  Tint(kPlainTint);

  // The item joins the lists before the handler sorts the row, so the lists already hold it at
  // that call.
  TowerBuff->Buff.push_back(&item);
  if (specialBuff) TowerBuff->specialBuffs.push_back(&item);
  towerDragHandler = Towertransform->GetComponent<TowerDragHandler>();
  if (towerDragHandler) towerDragHandler->appearAndSortingBuff();
  if (BuffEffect) {
    BuffEffect->AddEffect();
    // A panel opened by the touch that picked the item up would otherwise stay open while worn.
    if (BuffEffect->propertyUI) BuffEffect->propertyUI->SetActive(false);
  }
}

void EquipItemDrag::Deletebuff() {
  Object& item = object();
  Tint(kPlainTint);
  item.SetActive(true);  // the tower may have been carried, which hides its row
  MoveUnder(buffslot);
  item.localScale = {1, 1, 1};
  if (BuffEffect) BuffEffect->DeleteEffect();
  // TowerBuff keeps pointing at the last tower. Drop needs both references, so the item can't be
  // worn again until a new contact sets Towertransform.
  Towertransform.Reset();
  isSetbuff = false;
}

TD_FIELDS_OF(ItemDragBase, TowerItem)
TD_FIELDS_END

TD_FIELDS_OF(EquipItemDrag, ItemDragBase)
TD_FIELDS_END

}  // namespace td
