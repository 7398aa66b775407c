/*
 * Makes the instrument components known to the ComponentRegistry under their class names and tells
 * the music players which tower class belongs to each instrument kind. Towers, shots and skills go
 * in first, then the music players with their base, and last the eight pairings of kind and tower.
 */
#include "game/towers/instruments/register_instruments.h"

#include "engine/core/components.h"
#include "game/towers/instruments/InstrumentMusicPlay.h"
#include "game/towers/instruments/bass.h"
#include "game/towers/instruments/brass.h"
#include "game/towers/instruments/drum.h"
#include "game/towers/instruments/elecmusic.h"
#include "game/towers/instruments/guitar.h"
#include "game/towers/instruments/harmonica.h"
#include "game/towers/instruments/piano.h"
#include "game/towers/instruments/violin.h"

namespace td {
// A new instrument needs an entry in each part: its tower and shot, any skill or helper class, its
// music player, and the pairing of its Kind with the tower.
void RegisterInstrumentComponents() {
  auto& r = ComponentRegistry::Get();
  // The sets differ between instruments: Brass and Guitar register no skill class, ElecMusic has a
  // fighter instead, and Drum has a separate knockback besides its skill.
  r.Register<BrassTower>("BrassTower");
  r.Register<BrassProjectile>("BrassProjectile");
  r.Register<GuitarTower>("GuitarTower");
  r.Register<GuitarProjectile>("GuitarProjectile");
  r.Register<BassTower>("BassTower");
  r.Register<BassProjectile>("BassProjectile");
  r.Register<BassSkill>("BassSkill");
  r.Register<DrumTower>("DrumTower");
  r.Register<DrumProjectile>("DrumProjectile");
  r.Register<DrumSkill>("DrumSkill");
  r.Register<DrumKnockback>("DrumKnockback");
  r.Register<HarmonicaTower>("HarmonicaTower");
  r.Register<HarmonicaProjectile>("HarmonicaProjectile");
  r.Register<HarmonicaSkill>("HarmonicaSkill");
  r.Register<ElecMusicTower>("ElecMusicTower");
  r.Register<ElecMusicProjectile>("ElecMusicProjectile");
  r.Register<ElecMusicfighter>("ElecMusicfighter");
  r.Register<PianoTower>("PianoTower");
  r.Register<PianoProjectile>("PianoProjectile");
  r.Register<PianoSkill>("PianoSkill");
  r.Register<ViolinTower>("ViolinTower");
  r.Register<ViolinProjectile>("ViolinProjectile");
  r.Register<ViolinSkill>("ViolinSkill");
  // The music players, one per instrument kind, and the tower class each one listens for.
  r.RegisterBase<InstrumentMusicPlay>("InstrumentMusicPlay");
  r.Register<BassMusicPlay>("BassMusicPlay");
  r.Register<BrassMusicPlay>("BrassMusicPlay");
  // This one and ViolinPlay go without Music in their names, so a player's name cannot be derived
  // from its instrument.
  r.Register<DrumPlay>("DrumPlay");
  r.Register<ElecMusicPlay>("ElecMusicPlay");
  r.Register<GuitarMusicPlay>("GuitarMusicPlay");
  r.Register<HarmonicaMusicPlay>("HarmonicaMusicPlay");
  r.Register<PianoMusicPlay>("PianoMusicPlay");
  r.Register<ViolinPlay>("ViolinPlay");
  // Each pairing names its own Kind, so this list can follow a different order from the players
  // above: Kind::Piano gets PianoTower's class info wherever it stands.
  InstrumentMusicPlay::SetWatchedClass(Kind::Brass, BrassTower::StaticClassInfo());
  InstrumentMusicPlay::SetWatchedClass(Kind::Guitar, GuitarTower::StaticClassInfo());
  InstrumentMusicPlay::SetWatchedClass(Kind::Bass, BassTower::StaticClassInfo());
  InstrumentMusicPlay::SetWatchedClass(Kind::Drum, DrumTower::StaticClassInfo());
  InstrumentMusicPlay::SetWatchedClass(Kind::Harmonica, HarmonicaTower::StaticClassInfo());
  InstrumentMusicPlay::SetWatchedClass(Kind::ElecMusic, ElecMusicTower::StaticClassInfo());
  InstrumentMusicPlay::SetWatchedClass(Kind::Piano, PianoTower::StaticClassInfo());
  InstrumentMusicPlay::SetWatchedClass(Kind::Violin, ViolinTower::StaticClassInfo());
}
}  // namespace td
