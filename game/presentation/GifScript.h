#pragma once
// One-shot effects: `GifScript` plays its frames once and removes its object; `Destroyself`
// removes its object a moment after it appears.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace td {

class GifScript : public Behaviour {
 public:
  Ref<SpriteRenderer> spriteRenderer;
  std::vector<SpriteRef> newSprite;
  float Latetime = 0;

  void Start() override;

  TD_REFLECT(GifScript)

 private:
  Routine Play();
};

class Destroyself : public Behaviour {
 public:
  void Start() override;

  TD_REFLECT(Destroyself)
};

}  // namespace td
