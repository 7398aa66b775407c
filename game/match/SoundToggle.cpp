#include "game/match/SoundToggle.h"

#include "engine/audio/audio.h"
#include "game/match/MatchUi.h"

namespace td {

void SoundToggle::Start() { TakeOwnButton(soundbutton, *this, &SoundToggle::ToggleSound); }

void SoundToggle::ToggleSound() {
  isMuted = !isMuted;
  if (buttonImage) buttonImage->sprite = isMuted ? soundOffSprite : soundOnSprite;
  // Unmuting always comes back to full volume.
  engine().audio().SetMasterVolume(isMuted ? 0.f : 1.f);
}

}  // namespace td
