/*
 * Keeps the game's sound state apart from the backend that makes the sound. AudioSystem holds the
 * running loops under its own ids, scales loops by the music volume and one-shots by the effect
 * volume, and logs each sound started with its frame. An AudioSource plays its clip through the
 * system, either as a loop whose id it keeps or as a one-shot whose end it works out in frames.
 */
#include "engine/audio/audio.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"

namespace td {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<HeadlessAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<HeadlessAudioBackend>();
  // Loops must stop while the old backend and its ids still exist. They then start again on the
  // new one under unchanged public ids, so an id held by an AudioSource stays valid.
  for (auto& [id, bid] : backendIds_) backend_->StopLoop(bid);
  backend_ = std::move(backend);
  backend_->SetMasterVolume(master_);
  for (auto& [id, loop] : loops_) backendIds_[id] = backend_->StartLoop(loop.clip, loop.volume * music_);
}

void AudioSystem::PlayClipAtPoint(const SoundRef& clip, const Vec3& at, float volume) {
  if (!clip) return;
  // The log takes the volume as asked, the backend the scaled one: 0.5 at effect volume 0.4 logs
  // 0.5 and plays at 0.2.
  Record(clip.name, volume, at, false);
  backend_->PlayOnce(clip.name, volume * effect_, at);
}

void AudioSystem::Record(const std::string& clip, float volume, const Vec3& at, bool loop) {
  // Past twice the kept length the older half goes: the list never grows without end, and a
  // name already seen costs no copy.
  if (played_.size() >= 2 * kPlayedKept) played_.erase(played_.begin(), played_.begin() + static_cast<long>(kPlayedKept));
  const std::string& name = *playedNames_.insert(clip).first;
  played_.push_back({name, volume, at, loop, engine_.frame()});
}

void AudioSystem::SetMasterVolume(float v) {
  master_ = Clamp(v, 0, 1);
  backend_->SetMasterVolume(master_);
}

void AudioSystem::SetMusicVolume(float v) {
  music_ = Clamp(v, 0, 1);
  // Scales from each loop's own stored volume, so music turned down to 0 and up again loses
  // nothing.
  for (auto& [id, loop] : loops_) backend_->SetLoopVolume(backendIds_[id], loop.volume * music_);
}

void AudioSystem::SetEffectVolume(float v) { effect_ = Clamp(v, 0, 1); }

int AudioSystem::StartLoop(const std::string& clip, float volume, const Vec3& at) {
  // 0 means no loop, which AudioSource relies on when it tests loopId_.
  if (clip.empty()) return 0;
  int id = ++nextLoop_;
  loops_[id] = {clip, volume};
  backendIds_[id] = backend_->StartLoop(clip, volume * music_);
  Record(clip, volume, at, true);
  return id;
}

void AudioSystem::SetLoopVolume(int id, float volume) {
  auto it = loops_.find(id);
  if (it == loops_.end()) return;
  it->second.volume = volume;
  backend_->SetLoopVolume(backendIds_[id], volume * music_);
}

void AudioSystem::StopLoop(int id) {
  if (!loops_.erase(id)) return;
  backend_->StopLoop(backendIds_[id]);
  backendIds_.erase(id);
}

double AudioSystem::ClipLength(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? 0 : it->second;
}

// ---- AudioSource -------------------------------------------------------------------------

void AudioSource::Play() {
  if (!clip) return;
  // Without this a second Play would overwrite loopId_ and leave the first loop running with
  // nobody to stop it.
  Stop();
  AudioSystem& audio = engine().audio();
  if (loop) {
    loopId_ = audio.StartLoop(clip.name, volume, object().position());
    sentVolume_ = volume;
    return;
  }
  audio.PlayClipAtPoint(clip, object().position(), volume);
  // Sound plays in real time: the length counts in unscaled frames.
  oneShotEnd_ = engine().frame() + static_cast<uint64_t>(std::ceil(audio.ClipLength(clip.name) * 60));
}

void AudioSource::Stop() {
  if (loopId_) engine().audio().StopLoop(loopId_);
  loopId_ = 0;
  oneShotEnd_ = 0;
}

bool AudioSource::isPlaying() const {
  if (loopId_) return true;
  // A 0.51 s clip started at frame 100 gets end frame 131: playing at 130, over at 131. A clip of
  // unknown length counts as 0 and is over at once.
  return oneShotEnd_ > engine().frame();
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (loopId_ && v != sentVolume_) {
    engine().audio().SetLoopVolume(loopId_, v);
    sentVolume_ = v;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Passes on direct writes to the volume field; SetVolume calls the backend only when a running
// loop's value has changed.
void AudioSource::LateUpdate() { SetVolume(volume); }

void AudioSource::OnDestroy() { Stop(); }

TD_FIELDS_OF(AudioSource, Behaviour)
  TD_FIELD(clip) TD_FIELD(loop) TD_FIELD(volume) TD_FIELD(playOnAwake)
TD_FIELDS_END

}  // namespace td
