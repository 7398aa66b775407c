#pragma once
// The star badge above a fighter: it follows the fighter and shows its tower's star count.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class FighterStar : public Behaviour {
 public:
  static constexpr float kAbove = 0.6f;  // how far above the fighter it floats

  Ref<SpriteRenderer> spriteRenderer;
  std::vector<SpriteRef> newSprite;  // one per star count, one star first
  Ref<TowerDefault> towerDefault;    // the summoning tower
  Ref<Object> target;                // the fighter

  void Start() override;
  void Update() override;

  TD_REFLECT(FighterStar)
};

}  // namespace td
