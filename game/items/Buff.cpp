/*
 * Moves an item's values into and out of the tower it is worn on, and manages its info panel.
 * AddEffect and DeleteEffect share Apply with opposite signs, so both change the same set of
 * terms. Nothing records whether the values are currently added, so calls must come in pairs, with
 * the same tower still linked in buffDrag.
 */
#include "game/items/Buff.h"

#include "engine/core/reflect_define.h"
#include "game/items/Buffproperty.h"
#include "game/match/SceneNames.h"

namespace td {
namespace {

// Item info panels open at the left of the field.
const Vec3 kPanelWorldPoint{-7, 0, 0};

}  // namespace

void Buff::Start() {
  if (!buffDrag) buffDrag = GetComponent<BuffDrag>();
  Camera* cam = Camera::main();
  if (cam && !cam->isBuiltIn()) mainCamera = cam;
  if (Object* c = FindObject(names::propertyCanvas)) PreferbCanvas = c;
  // A panel that already exists is kept, so a second one is never made here.
  if (!propertyUIPrefab || propertyUI) return;
  Vec3 at = cam ? cam->WorldToScreenPoint(kPanelWorldPoint) : kPanelWorldPoint;
  propertyUI = Instantiate(*propertyUIPrefab, at, object().rotation(), PreferbCanvas.get());
  if (!propertyUI) return;
  propertyUI->SetActive(false);
  if (auto* panel = propertyUI->GetComponentInChildren<Buffproperty>(true)) panel->SetTarget(&object());
}

void Buff::OnTap() {
  // Once the item is worn, or when it has no BuffDrag, a tap leaves the panel as it is.
  if (!buffDrag || buffDrag->isSetbuff || !propertyUI) return;
  propertyUI->SetActive(!propertyUI->activeSelf());
}

void Buff::OnDestroy() {
  if (propertyUI) Destroy(propertyUI.get());
}

bool Buff::isWorn() const {
  // Asks for EquipItemDrag rather than using buffDrag, which is empty on the electric item.
  auto* drag = GetComponent<EquipItemDrag>();
  return drag && drag->isSetbuff;
}

void Buff::AddEffect() {
  if (!buffDrag || !buffDrag->TowerBuff) return;
  Apply(1);
  if (canskillCrit) buffDrag->TowerBuff->BuffCanSkillCrit = true;
}

void Buff::DeleteEffect() {
  // TowerBuff must still be set here; if it were cleared first, the values would stay on the
  // tower.
  if (!buffDrag || !buffDrag->TowerBuff) return;
  Apply(-1);
  // Any item that lets skills crit switches it off again: the delete tool always clears a
  // tower completely, so no other such item stays behind.
  if (canskillCrit) buffDrag->TowerBuff->BuffCanSkillCrit = false;
}

void Buff::Apply(float sign) {
  TowerDefault& t = *buffDrag->TowerBuff;
  // BuffCD and sheepnum are ints, so an int sign keeps their products whole. An item with
  // Buffdamage 20 and BuffCD 1 adds 20 and 1, then takes off 20 and 1.
  const int step = sign > 0 ? 1 : -1;
  t.AddBuffdamage += sign * Buffdamage;
  t.AddBuffattackSpeed += sign * Buffspead;
  t.AddBuffcrit += sign * Buffcrit;
  t.AddBuffmagic += sign * Buffmagic;
  t.BuffattackCDAdd += step * BuffCD;
  t.AddBuffCritDamageRate += sign * BuffdamageRate;
  t.sheepnum += step * sheepnum;
}

TD_FIELDS_OF(Buff, Behaviour)
  TD_FIELD(buffeffect) TD_FIELD(Buffdamage) TD_FIELD(Buffmagic) TD_FIELD(Buffspead)
  TD_FIELD(Buffcrit) TD_FIELD(BuffdamageRate) TD_FIELD(BuffCD) TD_FIELD(buffDrag)
  TD_FIELD(canskillCrit) TD_FIELD(sheepnum) TD_FIELD(propertyUI) TD_FIELD(propertyUIPrefab)
  TD_FIELD(PreferbCanvas) TD_FIELD(mainCamera)
TD_FIELDS_END

}  // namespace td
