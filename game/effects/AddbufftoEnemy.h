#pragma once
// The bridge on every tower projectile and item-applying fighter: just before a hit the attacker
// copies its tower's special items into `specialBuffs`, and `Addbuff` puts their effects and
// icons on the enemy hit.
#include <vector>

#include "engine/core/engine.h"
#include "game/effects/BuffItems.h"

namespace td {

class TowerDefault;

class AddbufftoEnemy : public Behaviour {
 public:
  std::vector<Ref<Object>> specialBuffs;
  Ref<SpecialBuff> addspecialBuff;
  Ref<Object> WorldspaceCanvas;
  Vec3 uiposition{111, 111, 111};  // new icons start out of view; the enemy's row places them
  Ref<TowerDefault> towerDefault;

  void Start() override;
  void Addbuff(Object* target);

  TD_REFLECT(AddbufftoEnemy)
};

// Attaches a fresh effect of `kind` to `target` and shows `iconTemplate` for it (when given) in the
// target's icon row, under `canvas` (the object named "WorldspaceCanvas" when none is given).
// Shared by the bridge and by towers that stun or slow by themselves; those set the returned
// effect's `duration` before its first frame. Null when nothing could be attached.
EnemyDebuff* AttachDebuff(const EnemyDebuff& kind, Object& target, const Object* iconTemplate,
                          Object* canvas = nullptr, const Vec3& iconPosition = Vec3{111, 111, 111});

}  // namespace td
