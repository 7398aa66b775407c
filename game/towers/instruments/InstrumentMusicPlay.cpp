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

bool InstrumentMusicPlay::AnyOnBoard() const {
  const auto& registry = ComponentRegistry::Get();
  for (Object* t : FindGameObjectsWithTag("Tower")) {
    auto* d = t->GetComponent<TowerDefault>();
    if (!d || d->isDown) continue;
    for (const auto& b : t->behaviours())
      if (registry.IsA(*b, watchedTower())) return true;
  }
  return false;
}

void InstrumentMusicPlay::stopmusic() {
  if (AnyOnBoard()) return;
  if (IsRoutineRunning(fadeIn_)) StopRoutine(fadeIn_);
  std::erase_if(fadeOuts_, [this](RoutineHandle h) { return !IsRoutineRunning(h); });
  fadeOuts_.push_back(StartRoutine(FadeOut()));
}

void InstrumentMusicPlay::playmusic() {
  if (isplaying || !AnyOnBoard()) return;
  for (RoutineHandle h : fadeOuts_)
    if (IsRoutineRunning(h)) StopRoutine(h);
  fadeOuts_.clear();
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
