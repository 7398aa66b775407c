#pragma once
// The small energy bar under a tower: fills with CD, turns yellow when a manual skill waits for
// the player's tap, and follows the tower while it is dragged.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/towers/core/TowerDefault.h"
#include "game/towers/core/TowerParts.h"

namespace td {

class SkillBar : public Behaviour {
 public:
  Ref<Camera> mainCamera;
  Ref<Slider> Skillbar;
  Ref<Image> fillImage;
  Ref<TowerDefault> Default;
  Ref<Object> target;
  Ref<RectTransform> rectTransform;
  Vec3 offset{-0.5f, -0.5f, 0};
  Ref<TowerMover> Moving;  // the tower's drag handler
  float time = 0;
  bool Autoskill = false;
  int tempMaxCd = 0;

  static constexpr Color kCharging{1.f, .64509803f, .010980393f, 1.f};
  static constexpr Color kReady{1.f, .92156863f, .015686275f, 1.f};

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetTarget(Object* newTarget);

  TD_REFLECT(SkillBar)

 private:
  void Place();
  bool TowerDragged() const;
};

}  // namespace td
