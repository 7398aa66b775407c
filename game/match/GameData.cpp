/*
 * Registers the match record's fields by name for reflection; the wave loop, countdown, shop,
 * level and labels read and write those public fields directly.
 */
#include "game/match/GameData.h"

#include "engine/core/reflect_define.h"

namespace td {

TD_FIELDS_OF(GameData, Asset)
  TD_FIELD(ispreparing) TD_FIELD(Level) TD_FIELD(exe) TD_FIELD(Money) TD_FIELD(PlayerHealth)
  TD_FIELD(Maxexe) TD_FIELD(prepartime) TD_FIELD(nowwave) TD_FIELD(totalwave) TD_FIELD(odds1)
  TD_FIELD(odds2) TD_FIELD(odds3) TD_FIELD(odds4) TD_FIELD(SolarSystem) TD_FIELD(isclock)
  TD_FIELD(gamespeed) TD_FIELD(istemp) TD_FIELD(PianoMusicPlaying) TD_FIELD(ElecMusicPlaying)
  TD_FIELD(isover) TD_FIELD(stageEnemyHealthAdd)
TD_FIELDS_END

}  // namespace td
