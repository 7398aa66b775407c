#pragma once
// The game's sound through SDL2_mixer: our synthesised clips become Mix_Chunks on first use
// (reading the sound book's samples where the device takes them as they are, else converted once
// and the book's copy freed); one-shots take any free channel, looping tracks keep reserved
// channels of their own so a burst of shots can never cut the music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "sound/sound.h"

namespace td::sdl {

class MixerAudio : public AudioBackend {
 public:
  // Opens the audio device. Null with one line in `error` when none opens; the game then keeps
  // its silent backend.
  static std::unique_ptr<MixerAudio> Open(SoundBook& sounds, std::string& error);
  ~MixerAudio() override;

  // Pans one-shots by where they happen on screen (world x relative to the camera).
  void SetListener(float centerX, float halfWidth) {
    listenerX_ = centerX;
    halfWidth_ = halfWidth;
  }

  void PlayOnce(const std::string& clip, float volume, const Vec3& at) override;
  int StartLoop(const std::string& clip, float volume) override;
  void SetLoopVolume(int id, float volume) override;
  void StopLoop(int id) override;
  void SetMasterVolume(float volume) override;

 private:
  explicit MixerAudio(SoundBook& sounds) : sounds_(sounds) {}
  Mix_Chunk* Chunk(const std::string& clip);

  struct Clip {
    std::vector<Uint8> bytes;  // converted to the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  SoundBook& sounds_;
  int frequency_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  std::map<int, int> loops_;  // our id -> mixer channel
  int nextLoop_ = 0;
  float listenerX_ = 0, halfWidth_ = 12;
};

}  // namespace td::sdl
