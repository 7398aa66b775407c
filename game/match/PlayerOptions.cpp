/*
 * Registers the fields of the player's choices by name for reflection.
 */
#include "game/match/PlayerOptions.h"

#include "engine/core/reflect_define.h"

namespace td {

TD_FIELDS_OF(PlayerOptions, Asset)
  TD_FIELD(musicVolume) TD_FIELD(effectVolume) TD_FIELD(largeText) TD_FIELD(colourBlindMarks)
  TD_FIELD(showDamageChart)
TD_FIELDS_END

}  // namespace td
