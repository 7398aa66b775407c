/*
 * Plays one-shots as SDL_mixer chunks and mixes looping tracks itself in the music hook. PlayOnce
 * gets its converted clip from Chunk, and StartLoop gets mono samples from LoopTrack; both keep
 * what they made by name, failures included. The game's thread and the audio thread meet in
 * LoopMixer, whose lock guards the playing list and the master volume. Loop tracks hold bare
 * pointers into the sound book or into loopSources_, so those samples must stay in place while a
 * track plays.
 */
#include "backends/sdl/audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace td::sdl {

namespace {

constexpr int kChannels = 48;  // for one-shots; the loops are mixed apart

// Clamps to 0..1 and scales to the mixer's whole steps: 0.5 becomes 64 of 128.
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
  // From here on the destructor undoes the opening, so the failure paths above have to close what
  // they started themselves.
  std::unique_ptr<MixerAudio> a(new MixerAudio(sounds));
  // The device may have changed the rate and the channel count, so the real values are read back.
  // This must come before the hook is set, because MixLoops reads them on the audio thread without
  // a lock.
  Mix_QuerySpec(&a->frequency_, &a->format_, &a->channels_);
  Mix_AllocateChannels(kChannels);
  Mix_HookMusic(&MixerAudio::MixLoops, a.get());
  return a;
}

// The order matters: the hook goes first so that the audio thread no longer enters this object,
// and the channels halt before the chunks they play are freed. The sample bytes go last, with the
// members.
MixerAudio::~MixerAudio() {
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, c] : clips_)
    if (c->chunk) Mix_FreeChunk(c->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second->chunk;
  // The entry is stored before the conversion is tried, so a clip that fails keeps a null chunk
  // and later calls return that without trying again.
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
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place and may need more room than the input, by a factor of len_mult; the
  // buffer is cut to the real length afterwards.
  clip->bytes.resize(bytes * std::max(1, cvt.len_mult));
  std::memcpy(clip->bytes.data(), pcm->samples.data(), bytes);
  if (built == 1) {
    cvt.buf = clip->bytes.data();
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    clip->bytes.resize(static_cast<size_t>(cvt.len_cvt));
  } else {
    clip->bytes.resize(bytes);
  }
  // Shrinking may move the bytes, so it has to happen before the chunk takes their address. They
  // must not be resized after that.
  clip->bytes.shrink_to_fit();
  // The chunk has its own copy now, unless the loop mixer reads the book's.
  auto loop = loopSources_.find(name);
  // A loop source with nothing resampled may point straight at the book's samples, and releasing
  // them would leave its track dangling.
  if (loop == loopSources_.end() || !loop->second.resampled.empty()) sounds_.Release(name);
  clip->chunk = Mix_QuickLoad_RAW(clip->bytes.data(), static_cast<Uint32>(clip->bytes.size()));
  return clip->chunk;
}

LoopMixer::Track MixerAudio::LoopTrack(const std::string& name) {
  auto found = loopSources_.find(name);
  if (found != loopSources_.end()) return found->second.track;
  LoopSource& source = loopSources_[name];
  const Pcm* pcm = sounds_.Get(name);
  // Only one-channel clips can loop. Others return a track of zero frames, which StartLoop does
  // not start.
  if (!pcm || pcm->samples.empty() || pcm->channels != 1) return source.track;
  source.track.left = pcm->LeftGain();
  source.track.right = pcm->RightGain();
  if (pcm->sampleRate == frequency_) {
    source.track.samples = pcm->samples.data();
    source.track.frames = pcm->samples.size();
    return source.track;
  }
  // Another rate: resampled once, still one channel.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pcm->sampleRate, AUDIO_S16SYS, 1, frequency_) < 0) return source.track;
  const size_t bytes = pcm->samples.size() * sizeof(int16_t);
  std::vector<Uint8> buffer(bytes * std::max(1, cvt.len_mult));
  std::memcpy(buffer.data(), pcm->samples.data(), bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) return source.track;
  source.resampled.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
  std::memcpy(source.resampled.data(), buffer.data(), source.resampled.size() * sizeof(int16_t));
  sounds_.Release(name);  // a chunk of it, if any, has its own copy too
  source.track.samples = source.resampled.data();
  source.track.frames = source.resampled.size();
  return source.track;
}

// Runs on the audio thread. The byte count becomes frames: 4096 bytes of 16-bit stereo are 1024
// frames.
void MixerAudio::MixLoops(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<MixerAudio*>(self);
  // 16-bit was asked for without leave to change it, so SDL converts for the device.
  if (audio->format_ != AUDIO_S16SYS) return;
  const int channels = std::max(1, audio->channels_);
  const int frames = bytes / static_cast<int>(sizeof(int16_t)) / channels;
  audio->loops_.Mix(reinterpret_cast<int16_t*>(stream), frames, channels);
}

void LoopMixer::Start(int id, const Track& track, float volume) {
  std::lock_guard<std::mutex> hold(lock_);
  playing_.push_back({id, track, volume});
}

void LoopMixer::SetVolume(int id, float volume) {
  std::lock_guard<std::mutex> hold(lock_);
  for (Playing& p : playing_)
    if (p.id == id) p.volume = volume;
}

void LoopMixer::Stop(int id) {
  std::lock_guard<std::mutex> hold(lock_);
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [id](const Playing& p) { return p.id == id; }),
                 playing_.end());
}

void LoopMixer::SetMaster(float volume) {
  std::lock_guard<std::mutex> hold(lock_);
  master_ = volume;
}

// Tracks are summed as floats and clipped only at the end, so two samples of 30000 reach 60000 and
// come out as 32767, while a third of -30000 would bring the sum back in range. The lock is held
// throughout, so calls from the game's thread wait for the buffer to finish.
void LoopMixer::Mix(int16_t* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  std::lock_guard<std::mutex> hold(lock_);
  sum_.assign(static_cast<size_t>(frames) * 2, 0.f);
  for (Playing& p : playing_) {
    if (p.track.frames == 0) continue;
    const float gain = Clamp(p.volume, 0, 1) * Clamp(master_, 0, 1);
    const float left = gain * p.track.left, right = gain * p.track.right;
    for (int i = 0; i < frames; ++i) {
      const float v = p.track.samples[p.at];
      sum_[2 * i] += v * left;
      sum_[2 * i + 1] += v * right;
      // Wrapping at each sample lets a track shorter than the buffer repeat several times within
      // it. Empty tracks were skipped above, as they have no sample to read.
      if (++p.at == p.track.frames) p.at = 0;
    }
  }
  auto sample = [](float x) {
    x = std::clamp(x, -32768.f, 32767.f);
    return static_cast<int16_t>(std::lround(x));
  };
  for (int i = 0; i < frames; ++i) {
    int16_t* frame = out + static_cast<size_t>(i) * channels;
    if (channels == 1) {
      frame[0] = sample((sum_[2 * i] + sum_[2 * i + 1]) / 2);
      continue;
    }
    frame[0] = sample(sum_[2 * i]);
    frame[1] = sample(sum_[2 * i + 1]);
    for (int c = 2; c < channels; ++c) frame[c] = 0;
  }
}

void MixerAudio::PlayOnce(const std::string& clip, float volume, const Vec3& at) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) return;  // every channel busy: a shot in a volley is not missed
  // A channel keeps its volume from the clip before, so it is set for each shot.
  Mix_Volume(ch, MixVolume(volume));
  // Only x counts. With the listener at 0 and a half width of 12, a shot at x = 12 has pan 1,
  // giving left 102 and right 255; a half width of zero plays centred.
  float pan = halfWidth_ > 0 ? Clamp((at.x - listenerX_) / halfWidth_, -1, 1) : 0;
  // Keep some of each side so far-off shots do not vanish from one ear.
  auto left = static_cast<Uint8>(std::lround(255 * Clamp(1 - pan * 0.6f, 0, 1)));
  auto right = static_cast<Uint8>(std::lround(255 * Clamp(1 + pan * 0.6f, 0, 1)));
  Mix_SetPanning(ch, left, right);
}

// An id is handed out even when the clip cannot play; changing or stopping it later then matches
// no track and does nothing.
int MixerAudio::StartLoop(const std::string& clip, float volume) {
  int id = ++nextLoop_;
  LoopMixer::Track track = LoopTrack(clip);
  if (track.frames > 0) loops_.Start(id, track, volume);
  return id;
}

void MixerAudio::SetLoopVolume(int id, float volume) { loops_.SetVolume(id, volume); }

void MixerAudio::StopLoop(int id) { loops_.Stop(id); }

// Chunks and loops are mixed apart, so both need the new volume. LoopMixer takes it raw and clamps
// it while mixing.
void MixerAudio::SetMasterVolume(float volume) {
  Mix_MasterVolume(MixVolume(volume));
  loops_.SetMaster(volume);
}

}  // namespace td::sdl
