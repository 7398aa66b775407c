#include "game/towers/instruments/InstrumentMusicPlay.h"

#include <array>

#include "engine/core/math.h"
#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

namespace {
std::array<const ClassInfo*, 64>& WatchedClasses() {
  static std::array<const ClassInfo*, 64> classes{};
  return classes;
}
}  // namespace

void InstrumentMusicPlay::SetWatchedClass(Kind k, const ClassInfo& towerClass) {
  WatchedClasses().at(static_cast<size_t>(k)) = &towerClass;
}

const ClassInfo* InstrumentMusicPlay::WatchedClass(Kind k) { return WatchedClasses().at(static_cast<size_t>(k)); }

void InstrumentMusicPlay::Start() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void InstrumentMusicPlay::Update() {
  stopmusic();
  playmusic();
}

bool InstrumentMusicPlay::AnyOnBoard() {
  // Both steps of a frame ask; nothing moves towers between them, so one look serves the frame.
  const uint64_t frame = engine().frame();
  if (frame == lookedAt_) return onBoard_;
  lookedAt_ = frame;
  onBoard_ = false;
  if (!watched_) watched_ = WatchedClass(watchedKind());
  if (!watched_) return false;
  // The towers of the kind change only when the tag lists do; whether they stand on the board
  // is read every frame.
  const Scene& scene = engine().scene();
  if (kindSeenAt_ != scene.queryVersion()) {
    kindSeenAt_ = scene.queryVersion();
    ofKind_.clear();
    scene.ForEachWithTag(tags::Tower, [this](Object& t) {
      auto* d = t.GetComponent<TowerDefault>();
      if (!d) return;
      for (const auto& b : t.behaviours())
        if (b->classInfo().IsA(*watched_)) {
          ofKind_.push_back(d);
          return;
        }
    });
  }
  for (const Ref<TowerDefault>& d : ofKind_)
    if (d && !d->isDown) return onBoard_ = true;
  return false;
}

void InstrumentMusicPlay::stopmusic() {
  if (AnyOnBoard()) return;
  if (IsRoutineRunning(fadeIn_)) StopRoutine(fadeIn_);
  // A fade-out restarted every frame sounds exactly like the first one running to its end (the
  // oldest fade writes last): one at a time keeps the same volumes without a routine per frame.
  if (!IsRoutineRunning(fadeOut_)) fadeOut_ = StartRoutine(FadeOut());
}

void InstrumentMusicPlay::playmusic() {
  if (isplaying || !AnyOnBoard()) return;
  if (IsRoutineRunning(fadeOut_)) StopRoutine(fadeOut_);
  fadeIn_ = StartRoutine(FadeIn());
}

float InstrumentMusicPlay::Volume() const { return audioSource ? audioSource->volume : 0.f; }

void InstrumentMusicPlay::SetVolume(float v) {
  if (audioSource) audioSource->SetVolume(v);
}

Routine InstrumentMusicPlay::FadeIn() {
  if (isplaying) co_return;
  isplaying = true;
  const float startVolume = Volume();
  float currentTime = 0;
  while (currentTime < fadeDuration) {
    currentTime += Time::deltaTime();
    // The rise is measured against two seconds whatever the fade length.
    SetVolume(startVolume + (kPlayVolume - startVolume) * Clamp(currentTime * 0.5f, 0, 1));
    co_await NextFrame();
  }
  SetVolume(kPlayVolume);
}

Routine InstrumentMusicPlay::FadeOut() {
  isplaying = false;
  const float startVolume = Volume();
  float currentTime = 0;
  while (currentTime < fadeDuration) {
    currentTime += Time::deltaTime();
    SetVolume(startVolume * (1 - Clamp(currentTime / fadeDuration, 0, 1)));
    co_await NextFrame();
  }
  co_await NextFrame();
}

TD_FIELDS_OF(InstrumentMusicPlay, Behaviour)
  TD_FIELD(audioSource) TD_FIELD(fadeDuration) TD_FIELD(isplaying) TD_METHOD(stopmusic)
  TD_METHOD(playmusic)
TD_FIELDS_END

namespace {
template <Kind K>
constexpr const char* PlayerName() {
  switch (K) {
    case Kind::Bass: return "BassMusicPlay";
    case Kind::Brass: return "BrassMusicPlay";
    case Kind::Drum: return "DrumPlay";
    case Kind::ElecMusic: return "ElecMusicPlay";
    case Kind::Guitar: return "GuitarMusicPlay";
    case Kind::Harmonica: return "HarmonicaMusicPlay";
    case Kind::Piano: return "PianoMusicPlay";
    default: return "ViolinPlay";
  }
}
}  // namespace

template <Kind K>
TD_FIELDS_OF_NAMED(KindMusicPlay<K>, InstrumentMusicPlay, PlayerName<K>())
  TD_INHERIT
TD_FIELDS_END

template class KindMusicPlay<Kind::Bass>;
template class KindMusicPlay<Kind::Brass>;
template class KindMusicPlay<Kind::Drum>;
template class KindMusicPlay<Kind::ElecMusic>;
template class KindMusicPlay<Kind::Guitar>;
template class KindMusicPlay<Kind::Harmonica>;
template class KindMusicPlay<Kind::Piano>;
template class KindMusicPlay<Kind::Violin>;

}  // namespace td
