#pragma once
// The one record of match state, shared by every stage of a run.
#include "engine/core/asset.h"

namespace td {

class GameData : public Asset {
 public:
  bool ispreparing = true;
  int Level = 2;
  int exe = 0;
  int Money = 5;
  int PlayerHealth = 5;
  int Maxexe = 2;
  float prepartime = 5;
  int nowwave = 0;
  int totalwave = 0;
  float odds1 = 0;
  float odds2 = 0;
  float odds3 = 0;
  float odds4 = 0;
  int SolarSystem = 0;
  bool isclock = false;
  int gamespeed = 0;
  bool istemp = false;
  bool PianoMusicPlaying = false;
  bool ElecMusicPlaying = false;
  bool isover = false;
  float stageEnemyHealthAdd = 0;

  TD_REFLECT(GameData)
};

}  // namespace td
