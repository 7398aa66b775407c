/*
 * Runs a timed change on a unit from its first frame until it is removed or destroyed. Start
 * applies the change, shows the icon and schedules Remove; Remove and OnDestroy both reverse it,
 * sharing one flag so that this happens once. The icon functions below serve enemies, which keep a
 * row, and other units, which use a fixed offset.
 */
#include "game/enemies/UnitEffect.h"

#include <algorithm>

#include "engine/core/reflect_define.h"
#include "game/enemies/Enemy.h"
#include "game/match/SceneNames.h"

namespace td {

void UnitEffect::Start() {
  // Must come before ShowsIcon, whose answer may depend on what was applied.
  Apply();
  applied_ = true;
  if (BuffUIPrefab && ShowsIcon()) icon_ = ShowStatusIcon(object(), *BuffUIPrefab);
  Invoke("Remove", [this] { Remove(); }, Lifetime());
}

void UnitEffect::Update() {
  if (pendingDestroy()) return;
  if (icon_ && !object().GetComponent<EnemyDefault>()) PlaceStatusIcon(object(), *icon_);
}

void UnitEffect::OnDestroy() {
  if (applied_) Undo();
  applied_ = false;
  HideStatusIcon(&object(), icon_);
}

void UnitEffect::Remove() {
  if (applied_) Undo();
  // Cleared so that the later OnDestroy does not undo a second time.
  applied_ = false;
  HideStatusIcon(&object(), icon_);
  CancelInvoke();
  Destroy(this);
}

// ---- status icons ------------------------------------------------------------------------

namespace {
const Vec3 kTowerIconOffset{0.32f, 0.42f, 0};
}

Ref<Object> ShowStatusIcon(Object& unit, const Object& iconTemplate) {
  EnemyDefault* row = unit.GetComponent<EnemyDefault>();
  Vec3 at = unit.position() + (row ? row->uiposition : kTowerIconOffset);
  Object* icon = Instantiate(iconTemplate, at, 0, FindObject(names::WorldspaceCanvas));
  if (!icon) return {};
  if (row) {
    // The row is laid out for the icons already there; the newest stands at the front.
    row->setposition();
    row->BuffUI.insert(row->BuffUI.begin(), Ref<Object>(icon));
  }
  return icon;
}

void PlaceStatusIcon(const Object& unit, Object& icon) { icon.SetPosition(unit.position() + kTowerIconOffset); }

void HideStatusIcon(Object* unit, Ref<Object>& icon) {
  // Kept before the reset, because the row entry is found by this pointer.
  Object* shown = icon.get();
  icon.Reset();
  if (!shown) return;
  Destroy(shown);
  EnemyDefault* row = unit ? unit->GetComponent<EnemyDefault>() : nullptr;
  if (!row) return;
  std::erase_if(row->BuffUI, [shown](const Ref<Object>& i) { return i.get() == shown; });
  row->setposition();
}

TD_FIELDS_OF(UnitEffect, Behaviour)
  TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

}  // namespace td
