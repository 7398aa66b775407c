// Registers the tower kinds under the names the data files use.
#include "engine/core/components.h"
#include "game/register.h"
#include "game/towers/devices/computer.h"
#include "game/towers/instruments/brass.h"
#include "game/towers/instruments/InstrumentMusicPlay.h"
#include "game/towers/instruments/harmonica.h"
#include "game/towers/planets/uranus.h"

namespace td {
// Each string is the key that data uses to ask for a class, separate from the C++ name. A class
// can be renamed freely, but changing its string breaks the data that still spells the old one.
void RegisterTowerComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<BrassTower>("BrassTower");
  r.Register<BrassProjectile>("BrassProjectile");
  r.Register<ComputerTower>("ComputerTower");
  r.Register<ComputerProjectile>("ComputerProjectile");
  r.Register<ComputerSkill>("ComputerSkill");
  r.Register<CompuBoom>("CompuBoom");
  r.Register<HarmonicaTower>("HarmonicaTower");
  r.Register<HarmonicaProjectile>("HarmonicaProjectile");
  r.Register<HarmonicaSkill>("HarmonicaSkill");
  r.Register<UranusTower>("UranusTower");
  r.Register<UranusProjectile>("UranusProjectile");
  // The shared instrument type goes in through RegisterBase, while the players for the separate
  // instruments use Register.
  r.RegisterBase<InstrumentMusicPlay>("InstrumentMusicPlay");
  r.Register<BassMusicPlay>("BassMusicPlay");
  r.Register<BrassMusicPlay>("BrassMusicPlay");
  r.Register<DrumPlay>("DrumPlay");
  r.Register<ElecMusicPlay>("ElecMusicPlay");
  r.Register<GuitarMusicPlay>("GuitarMusicPlay");
  r.Register<HarmonicaMusicPlay>("HarmonicaMusicPlay");
  r.Register<PianoMusicPlay>("PianoMusicPlay");
  r.Register<ViolinPlay>("ViolinPlay");
  // Ties an instrument kind to the tower class it watches; brass and harmonica are the two
  // instrument towers registered above.
  InstrumentMusicPlay::SetWatchedClass(Kind::Brass, BrassTower::StaticClassInfo());
  InstrumentMusicPlay::SetWatchedClass(Kind::Harmonica, HarmonicaTower::StaticClassInfo());
}
}  // namespace td
