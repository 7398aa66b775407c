/*
 * Copies a tower's charge into a slider on every update and keeps the bar at the tower's place on
 * the screen. Awake fills references the data left empty, SetTarget ties the bar to a tower, and
 * Start sets the first values and position, so the tower should be set before Start runs.
 */
#include "game/towers/core/SkillBar.h"

#include "engine/core/reflect_define.h"

namespace td {

void SkillBar::Awake() {
  if (!Skillbar) Skillbar = object().GetComponentInChildren<Slider>(true);
  if (!fillImage && Skillbar && Skillbar->fillRect) fillImage = Skillbar->fillRect->GetComponent<Image>();
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  Camera* cam = Camera::main();
  // A built-in camera is not stored; Place then asks for the current main camera each time.
  if (!mainCamera && cam && !cam->isBuiltIn()) mainCamera = cam;
}

void SkillBar::SetTarget(Object* newTarget) {
  target = newTarget;
  if (!newTarget) return;
  Moving = newTarget->GetComponent<TowerMover>();
  Default = newTarget->GetComponent<TowerDefault>();
}

void SkillBar::Start() {
  if (Skillbar && Default) {
    Skillbar->maxValue = static_cast<float>(Default->MAXCD);
    Skillbar->SetValue(static_cast<float>(Default->CD));
  }
  Place();
}

void SkillBar::Place() {
  Camera* cam = mainCamera ? mainCamera.get() : Camera::main();
  if (!target || !cam) return;
  // The offset is added in world units before the projection, so the gap on screen changes with
  // the camera's zoom.
  object().SetPosition(cam->WorldToScreenPoint(target->position() + offset));
}

bool SkillBar::TowerDragged() const { return Moving && Moving->istouching; }

void SkillBar::Update() {
  if (!Default) return;
  // Auto guns charge to a limit of their own, and the colour below has to compare against the same
  // limit as the slider.
  tempMaxCd = Default->isAutoGun ? Default->GunMAXCD : Default->MAXCD;
  if (Skillbar) {
    Skillbar->maxValue = static_cast<float>(tempMaxCd);
    Skillbar->SetValue(static_cast<float>(Default->CD));
  }
  // Yellow only when a full bar waits for the player's tap.
  if (fillImage) fillImage->color = (Default->CD < tempMaxCd || Autoskill) ? kCharging : kReady;
  // The timer is held at zero during a drag, so placing goes on for half a second after release,
  // as it does for the first half second of the bar's life.
  time += Time::deltaTime();
  if (TowerDragged()) {
    time = 0;
    Place();
  } else if (time < 0.5f) {
    Place();
  }
}

TD_FIELDS_OF(SkillBar, Behaviour)
  TD_FIELD(mainCamera) TD_FIELD(Skillbar) TD_FIELD(fillImage) TD_FIELD(Default) TD_FIELD(target)
  TD_FIELD(rectTransform) TD_FIELD(offset) TD_FIELD(Moving) TD_FIELD(time) TD_FIELD(Autoskill)
  TD_FIELD(tempMaxCd)
TD_FIELDS_END

}  // namespace td
