#pragma once
// The stage's music: one player per instrument kind, each watching the towers of its kind. Its
// looping track (configured on its sound source, started with the stage so all tracks stay in
// step) fades in to 0.2 while a tower of the kind stands on the board and out when none does, so
// the music grows with the player's instrument line-up. Players only ever change the volume.
#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/board/ChessKind.h"

namespace td {

class TowerDefault;

class InstrumentMusicPlay : public Behaviour {
 public:
  Ref<AudioSource> audioSource;
  float fadeDuration = 2;
  bool isplaying = false;  // the track is being faded in, or is in

  static constexpr float kPlayVolume = 0.2f;

  void Start() override;
  void Update() override;

  // Fades the track out while no tower of the kind is on the board (a new fade every such frame).
  void stopmusic();
  // Fades it in once a tower of the kind arrives on the board.
  void playmusic();

  TD_REFLECT(InstrumentMusicPlay)

  // The tower class of an instrument kind, told by the kind's registration; a kind without one
  // yet keeps its track silent.
  static void SetWatchedClass(Kind k, const ClassInfo& towerClass);
  static const ClassInfo* WatchedClass(Kind k);

 protected:
  // The instrument kind whose towers this player watches.
  virtual Kind watchedKind() const = 0;

 private:
  bool AnyOnBoard();
  float Volume() const;
  void SetVolume(float v);
  Routine FadeIn();
  Routine FadeOut();

  // The fades running now: a fade-in ends the fade-out still going and a fade-out the fade-in,
  // so a track never has fades pulling it both ways.
  RoutineHandle fadeIn_;
  RoutineHandle fadeOut_;
  const ClassInfo* watched_ = nullptr;
  std::vector<Ref<TowerDefault>> ofKind_;   // the towers of the kind, as of kindSeenAt_
  uint64_t kindSeenAt_ = ~uint64_t{0};      // the scene's query version then
  uint64_t lookedAt_ = ~uint64_t{0};  // the frame of the last look at the board
  bool onBoard_ = false;
};

constexpr bool IsInstrumentKind(Kind k) {
  switch (k) {
    case Kind::Bass:
    case Kind::Brass:
    case Kind::Drum:
    case Kind::ElecMusic:
    case Kind::Guitar:
    case Kind::Harmonica:
    case Kind::Piano:
    case Kind::Violin: return true;
    default: return false;
  }
}

template <Kind K>
class KindMusicPlay final : public InstrumentMusicPlay {
  static_assert(IsInstrumentKind(K), "only instrument kinds have music");

 public:
  TD_REFLECT(KindMusicPlay)

 protected:
  Kind watchedKind() const override { return K; }
};

using BassMusicPlay = KindMusicPlay<Kind::Bass>;
using BrassMusicPlay = KindMusicPlay<Kind::Brass>;
using DrumPlay = KindMusicPlay<Kind::Drum>;
using ElecMusicPlay = KindMusicPlay<Kind::ElecMusic>;
using GuitarMusicPlay = KindMusicPlay<Kind::Guitar>;
using HarmonicaMusicPlay = KindMusicPlay<Kind::Harmonica>;
using PianoMusicPlay = KindMusicPlay<Kind::Piano>;
using ViolinPlay = KindMusicPlay<Kind::Violin>;

}  // namespace td
