#pragma once
// The stage's music: one player per instrument kind, each watching the towers of its kind. Its
// looping track (configured on its sound source, started with the stage so all tracks stay in
// step) fades in to 0.2 while a tower of the kind stands on the board and out when none does, so
// the music grows with the player's instrument line-up. Players only ever change the volume.
#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "game/board/ChessKind.h"

namespace td {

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

  TD_FIELDS(InstrumentMusicPlay, audioSource, fadeDuration, isplaying)
  TD_METHODS(InstrumentMusicPlay, stopmusic, playmusic)

 protected:
  // The registered class name of the tower kind this player watches, e.g. "GuitarTower".
  virtual const char* watchedTower() const = 0;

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
  ComponentRegistry::TypeTest isWatched_ = nullptr;
  uint64_t lookedAt_ = ~uint64_t{0};  // the frame of the last look at the board
  bool onBoard_ = false;
};

constexpr const char* InstrumentTowerName(Kind k) {
  switch (k) {
    case Kind::Bass: return "BassTower";
    case Kind::Brass: return "BrassTower";
    case Kind::Drum: return "DrumTower";
    case Kind::ElecMusic: return "ElecMusicTower";
    case Kind::Guitar: return "GuitarTower";
    case Kind::Harmonica: return "HarmonicaTower";
    case Kind::Piano: return "PianoTower";
    case Kind::Violin: return "ViolinTower";
    default: return "";
  }
}

template <Kind K>
class KindMusicPlay final : public InstrumentMusicPlay {
  static_assert(InstrumentTowerName(K)[0] != '\0', "only instrument kinds have music");

 protected:
  const char* watchedTower() const override { return InstrumentTowerName(K); }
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
