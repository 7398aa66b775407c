#pragma once
// Mutes and unmutes the game; the button shows which state it is in.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td {

class SoundToggle : public Behaviour {
 public:
  SpriteRef soundOnSprite;
  SpriteRef soundOffSprite;
  Ref<Image> buttonImage;
  Ref<Button> soundbutton;
  bool isMuted = false;

  void Start() override;
  void ToggleSound();

  TD_REFLECT(SoundToggle)
};

}  // namespace td
