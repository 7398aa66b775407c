/*
 * Draws a tower's attack range as a circle in screen space and switches it by touch. In both
 * behaviours Awake fills the references the data left unset and sizes the circle, Start looks up
 * the shop panel and hides the circle, and Update reacts to the first touch. An open shop panel
 * makes Update ignore touches. The two differ in how a ready skill or a press on the skill button
 * affects the circle.
 */
#include "game/towers/core/TowerRangeIndicator.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/match/SceneNames.h"

namespace td {

// The scale is 1.75 times the range on each axis, so a range of 4 gives 7. Update does not call
// this, so a range changed after Awake is not picked up there.
void RangeCircle::FitCircle(Object& circle, float range) const {
  float s = range * 1.75f;
  circle.localScale = Vec3{s, s, s};
}

// The circle lives in screen coordinates, so the tower's world position is converted through the
// main camera. Without a main camera the circle stays where it was.
void RangeCircle::PlaceCircle(Object& circle) const {
  if (Camera* cam = Camera::main()) circle.SetPosition(cam->WorldToScreenPoint(object().position()));
}

// Compares the one collider the physics query returns with the tower's own, so a touch answered by
// another collider does not count. A tower without a collider is never touched.
bool RangeCircle::TouchOnTower(const Ref<Collider>& towerCollider) const {
  if (!towerCollider) return false;
  Collider* hit = engine().physics().OverlapPoint(engine().input().GetTouch(0).worldPoint);
  return hit && hit == towerCollider.get();
}

void TowerRangeIndicator::Awake() {
  if (!tower) tower = GetComponent<TowerDefault>();
  // Relies on `tower` being filled just above, since it is the fallback for an unset Default.
  if (!Default) Default = tower;
  if (!towerCollider) towerCollider = GetComponent<Collider>();
  if (rangeSprite && Default) {
    FitCircle(*rangeSprite, Default->attackRange);
    PlaceCircle(*rangeSprite);
  }
}

void TowerRangeIndicator::Start() {
  // The panel may be hidden when the tower starts: it is found all the same.
  if (Object* p = engine().scene().FindIncludingHidden(names::ShopPanel)) Panel = p;
  if (rangeSprite) rangeSprite->SetActive(false);
}

void TowerRangeIndicator::Update() {
  if (!rangeSprite) return;
  rangeSprite->SetRotation(0);
  Input& input = engine().input();
  // Without a shop panel in the stage there is nothing that could be covering the board.
  if (input.touchCount() == 0 || (Panel && Panel->activeInHierarchy())) return;
  // Runs on every frame of a touch, so the circle keeps up with a tower that is being moved.
  PlaceCircle(*rangeSprite);
  // Only the frame in which the touch begins may switch the circle; a held finger would otherwise
  // flip it every frame.
  if (input.GetTouch(0).phase != TouchPhase::Began) return;
  // A tap on the tower opens a hidden circle, and a second tap finds it active and closes it.
  // While the skill is ready the circle does not open, and a tap closes one already open.
  bool show = TouchOnTower(towerCollider) && !rangeSprite->activeSelf() && !(tower && tower->SkillReady);
  rangeSprite->SetActive(show);
}

void TowerSkillRangeIndicator::Awake() {
  if (!tower) tower = GetComponent<TowerDefault>();
  if (!towerCollider) towerCollider = GetComponent<Collider>();
  if (!button) button = object().GetComponentInChildren<Button>(true);
  if (!buttonsown) buttonsown = object().GetComponentInChildren<SkillButton>(true);
  if (rangeSprite && tower) {
    FitCircle(*rangeSprite, tower->attackRange);
    PlaceCircle(*rangeSprite);
  }
}

void TowerSkillRangeIndicator::Start() {
  if (Object* p = engine().scene().FindIncludingHidden(names::ShopPanel)) Panel = p;
  if (rangeSprite) rangeSprite->SetActive(false);
}

void TowerSkillRangeIndicator::Update() {
  if (!rangeSprite) return;
  rangeSprite->SetRotation(0);
  Input& input = engine().input();
  if (input.touchCount() == 0 || (Panel && Panel->activeInHierarchy())) return;
  PlaceCircle(*rangeSprite);
  if (input.GetTouch(0).phase != TouchPhase::Began) return;
  // Unlike the plain indicator, this opens whether or not the skill is ready.
  if (TouchOnTower(towerCollider) && !rangeSprite->activeSelf()) {
    rangeSprite->SetActive(true);
    return;
  }
  // The button's own press may not have been seen yet this frame.
  if (buttonsown) buttonsown->RefreshPress();
  // A press on the skill button leaves the circle as it is; any other new touch, a second tap on
  // the tower included, goes on to hide it.
  if (buttonsown && buttonsown->ispoint) return;
  rangeSprite->SetActive(false);
}

TD_FIELDS_OF(TowerRangeIndicator, RangeCircle)
  TD_FIELD(rangeSprite) TD_FIELD(tower) TD_FIELD(Default) TD_FIELD(Panel) TD_FIELD(towerCollider)
TD_FIELDS_END

TD_FIELDS_OF(TowerSkillRangeIndicator, RangeCircle)
  TD_FIELD(rangeSprite) TD_FIELD(tower) TD_FIELD(Panel) TD_FIELD(button) TD_FIELD(buttonsown)
  TD_FIELD(towerCollider)
TD_FIELDS_END

}  // namespace td
