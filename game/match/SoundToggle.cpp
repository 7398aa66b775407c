/*
 * Each click flips isMuted, then brings the button's picture and the master volume into line with
 * it.
 */
#include "game/match/SoundToggle.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

void SoundToggle::Start() { TakeOwnButton(soundbutton, *this, &SoundToggle::ToggleSound); }

void SoundToggle::ToggleSound() {
  // Flipped first, because the picture and the volume below are both chosen from the new state.
  isMuted = !isMuted;
  if (buttonImage) buttonImage->sprite = isMuted ? soundOffSprite : soundOnSprite;
  // Unmuting always comes back to full volume.
  engine().audio().SetMasterVolume(isMuted ? 0.f : 1.f);
}

TD_FIELDS_OF(SoundToggle, Behaviour)
  TD_FIELD(soundOnSprite) TD_FIELD(soundOffSprite) TD_FIELD(buttonImage) TD_FIELD(soundbutton)
  TD_FIELD(isMuted) TD_METHOD(ToggleSound)
TD_FIELDS_END

}  // namespace td
