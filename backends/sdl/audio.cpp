#include "backends/sdl/audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace td::sdl {

namespace {

constexpr int kChannels = 64;
constexpr int kLoopChannels = 16;  // 0..15: music and other loops only

int MixVolume(float v) { return static_cast<int>(std::lround(Clamp(v, 0, 1) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(SoundBook& sounds, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> a(new MixerAudio(sounds));
  Mix_QuerySpec(&a->frequency_, &a->format_, &a->channels_);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kLoopChannels);
  return a;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  for (auto& [name, c] : clips_)
    if (c->chunk) Mix_FreeChunk(c->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second->chunk;
  auto& clip = clips_[name];
  clip = std::make_unique<Clip>();
  const Pcm* pcm = sounds_.Get(name);
  if (!pcm || pcm->samples.empty() || pcm->channels <= 0) return nullptr;
  // Convert once to whatever the device took, so the mixer only copies at play time.
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm->channels), pcm->sampleRate, format_,
                                static_cast<Uint8>(channels_), frequency_);
  if (built < 0) return nullptr;
  size_t bytes = pcm->samples.size() * sizeof(int16_t);
  if (built == 0) {
    // The device plays our samples as they are: the chunk reads the book's copy (the mixer
    // only reads a chunk it did not allocate).
    auto* samples = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data()));
    clip->chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(bytes));
    return clip->chunk;
  }
  cvt.len = static_cast<int>(bytes);
  clip->bytes.resize(bytes * std::max(1, cvt.len_mult));
  std::memcpy(clip->bytes.data(), pcm->samples.data(), bytes);
  cvt.buf = clip->bytes.data();
  if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
  clip->bytes.resize(static_cast<size_t>(cvt.len_cvt));
  clip->bytes.shrink_to_fit();
  sounds_.Release(name);  // the converted copy is the only one needed now
  clip->chunk = Mix_QuickLoad_RAW(clip->bytes.data(), static_cast<Uint32>(clip->bytes.size()));
  return clip->chunk;
}

void MixerAudio::PlayOnce(const std::string& clip, float volume, const Vec3& at) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) return;  // every channel busy: a shot in a volley is not missed
  Mix_Volume(ch, MixVolume(volume));
  float pan = halfWidth_ > 0 ? Clamp((at.x - listenerX_) / halfWidth_, -1, 1) : 0;
  // Keep some of each side so far-off shots do not vanish from one ear.
  auto left = static_cast<Uint8>(std::lround(255 * Clamp(1 - pan * 0.6f, 0, 1)));
  auto right = static_cast<Uint8>(std::lround(255 * Clamp(1 + pan * 0.6f, 0, 1)));
  Mix_SetPanning(ch, left, right);
}

int MixerAudio::StartLoop(const std::string& clip, float volume) {
  int id = ++nextLoop_;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return id;
  for (int ch = 0; ch < kLoopChannels; ++ch) {
    bool taken = Mix_Playing(ch) != 0;
    for (auto& [other, used] : loops_) taken = taken || used == ch;
    if (taken) continue;
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, -1) >= 0) loops_[id] = ch;
    break;
  }
  return id;
}

void MixerAudio::SetLoopVolume(int id, float volume) {
  auto it = loops_.find(id);
  if (it != loops_.end()) Mix_Volume(it->second, MixVolume(volume));
}

void MixerAudio::StopLoop(int id) {
  auto it = loops_.find(id);
  if (it == loops_.end()) return;
  Mix_HaltChannel(it->second);
  loops_.erase(it);
}

void MixerAudio::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

}  // namespace td::sdl
