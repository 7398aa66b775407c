#pragma once
// The game's sound through SDL2_mixer. One-shot clips become Mix_Chunks on first use (converted
// once to the device's format, and the sound book's copy freed) and take any free channel.
// Looping tracks are mixed by us into the stream before the chunks: they stay one channel each
// in memory, read straight from the sound book where the device runs at their rate, and are
// panned as they are mixed; a burst of shots can never cut the music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "sound/sound.h"

namespace td::sdl {

// The looping tracks playing, mixed into 16-bit frames. Start, volume and stop come from the game's
// thread, Mix from the audio device's.
class LoopMixer {
 public:
  struct Track {
    const int16_t* samples = nullptr;  // one channel at the device's rate
    size_t frames = 0;
    float left = 1, right = 1;  // the track's pan as the gain of each side
  };
  void Start(int id, const Track& track, float volume);
  void SetVolume(int id, float volume);
  void Stop(int id);
  void SetMaster(float volume);
  // Writes `frames` frames of `channels` interleaved channels: one channel gets both sides
  // averaged, more get left and right first and silence in the rest.
  void Mix(int16_t* out, int frames, int channels);

 private:
  struct Playing {
    int id;
    Track track;
    float volume;
    size_t at = 0;
  };
  std::mutex lock_;
  std::vector<Playing> playing_;
  float master_ = 1;
  std::vector<float> sum_;  // left and right of the frames being mixed
};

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
  // The clip as one channel at the device's rate, for the loop mixer; null frames when it cannot
  // be made.
  LoopMixer::Track LoopTrack(const std::string& clip);
  static void MixLoops(void* self, Uint8* stream, int bytes);

  struct Clip {
    std::vector<Uint8> bytes;  // converted to the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  struct LoopSource {
    std::vector<int16_t> resampled;  // empty when the track reads the book's samples
    LoopMixer::Track track;
  };
  SoundBook& sounds_;
  int frequency_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  std::map<std::string, LoopSource> loopSources_;
  LoopMixer loops_;
  int nextLoop_ = 0;
  float listenerX_ = 0, halfWidth_ = 12;
};

}  // namespace td::sdl
