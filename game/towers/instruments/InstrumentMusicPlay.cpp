#include "game/towers/instruments/InstrumentMusicPlay.h"

#include "engine/core/components.h"
#include "engine/core/math.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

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
  // The kind's class is known by name only (most instrument kinds are other files' classes).
  if (!isWatched_) isWatched_ = ComponentRegistry::Get().TypeTestFor(watchedTower());
  if (!isWatched_) return false;
  for (Object* t : FindGameObjectsWithTag("Tower")) {
    auto* d = t->GetComponent<TowerDefault>();
    if (!d || d->isDown) continue;
    for (const auto& b : t->behaviours())
      if (isWatched_(*b)) return onBoard_ = true;
  }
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

}  // namespace td
