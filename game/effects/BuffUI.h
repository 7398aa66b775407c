#pragma once
// A status icon above an enemy. It joins the front of the enemy's icon row on its first frame and
// removes itself when its effect or its enemy is gone.
#include "engine/core/engine.h"
#include "game/effects/EnemyDebuff.h"

namespace td {

class BuffUI : public Behaviour {
 public:
  Ref<Object> target;
  Vec3 uiposition{0, 0.7f, 0};
  Ref<EnemyDebuff> Debuff;
  Ref<EnemyDefault> enemyDefault;

  void Start() override;
  void Update() override;

  TD_REFLECT(BuffUI)
};

}  // namespace td
