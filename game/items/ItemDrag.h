#pragma once
// What every draggable thing in the item bar shares: it follows the first touch from the moment
// the touch begins on it, notices the tower it is held over, and reports when the finger lifts.
// Items, the electric item and the delete tool add what a drop means for them.
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/board/TowerDragHandler.h"
#include "game/effects/BuffItems.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class Buff;

class ItemDragBase : public TowerItem {
 public:
  Ref<Collider> BuffCollider;
  bool istouching = false;  // held by the finger
  Vec3 startPosition;       // where the current touch found it; a failed drop goes back here
  Ref<Object> Towertransform;  // the tower it is held over, if any
  Ref<Object> buffCanvas;      // "BuffCanvas": where worn items live
  Ref<Object> buffslot;        // "BuffSlot": the item bar
  Ref<TowerDefault> TowerBuff;  // stats of the tower under it (or last under it)
  Ref<TowerDragHandler> towerDragHandler;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Place in the item bar: lower ranks come first (the delete tool keeps the front).
  virtual int storageRank() const { return 1; }
  // Which towers this thing may be used on (the bot asks too, before it carries an item).
  virtual bool fits(const Object& tower) const { (void)tower; return true; }

  static constexpr Color kHoverTint{255 / 255.f, 235 / 255.f, 4 / 255.f, 1};
  static constexpr Color kPlainTint{1, 1, 1, 1};

  // The kinds list their fields themselves, in their own order.
  TD_REFLECT(ItemDragBase)

 protected:
  enum class TouchStep { None, Grabbed, Moved, Released, Lost };
  // One frame of the first touch. A touch that begins on this object's own collider picks it up
  // (the start position is noted on every began touch); while held it follows the finger in
  // world units; lifting the finger reports Released, a lost touch puts it back and reports Lost.
  TouchStep FollowTouch();

  // Whether tower contacts count right now (a worn item ignores them).
  virtual bool noticesTowers() const { return true; }

  void Tint(const Color& c);
  void ForgetTower();
  void ReturnToStart() { object().SetPosition(startPosition); }
  // Moves this object under a container unless that container is on its way out.
  void MoveUnder(const Ref<Object>& container);
};

// An item that can be worn by a tower: equipping puts it in the tower's row and adds its values,
// taking it off sends it back to the item bar.
class EquipItemDrag : public ItemDragBase {
 public:
  bool isSetbuff = false;  // worn by a tower
  Ref<RectTransform> rectTransform;
  Ref<Buff> BuffEffect;
  Ref<SpecialBuff> specialBuff;

  void Start() override;
  void Update() override;

  // Wears the item on the tower it is held over; nothing if it is worn already.
  virtual void SetBuff();
  // Takes the item off its tower and back into the item bar. The tower's own lists are its
  // drag handler's business.
  virtual void Deletebuff();
  // Its tower is going: the item comes off it.
  void TakeOffTower() override { Deletebuff(); }

  static constexpr int kMaxItemsPerTower = 5;
  static constexpr float kWornScale = 0.4f;

  TD_REFLECT(EquipItemDrag)

 protected:
  bool noticesTowers() const override { return !isSetbuff; }
  void Drop();
};

}  // namespace td
