#include "game/match/ShopOdds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/reflect_define.h"

namespace td {

std::array<int, 5> TierChances(const GameData& data) {
  // A draw r in [0, 1] is tier k when it is below threshold k but not below any earlier one.
  const float thresholds[4] = {data.odds1, data.odds2, data.odds3, data.odds4};
  std::array<int, 5> out{};
  float covered = 0;
  for (int k = 0; k < 4; ++k) {
    const float upTo = std::clamp(thresholds[k], 0.f, 1.f);
    out[static_cast<size_t>(k)] = static_cast<int>(std::lround(std::max(0.f, upTo - covered) * 100));
    covered = std::max(covered, upTo);
  }
  out[4] = static_cast<int>(std::lround((1 - covered) * 100));
  return out;
}

void ShopOdds::LateUpdate() {
  if (!gameData) return;
  // Labels are written only when the odds change (a level gained).
  const std::array<int, 5> chances = TierChances(*gameData);
  if (chances != shown_) {
    for (size_t k = 0; k < oddsTexts.size() && k < chances.size(); ++k)
      if (oddsTexts[k]) oddsTexts[k]->text = std::to_string(chances[k]) + "%";
    shown_ = chances;
  }
  const int marks = options && options->colourBlindMarks ? 1 : 0;
  if (marks != shownMarks_) {
    const std::vector<SpriteRef>& pictures = marks ? tierMarks : plainBadges;
    for (size_t k = 0; k < tierBadges.size() && k < pictures.size(); ++k)
      if (tierBadges[k]) tierBadges[k]->sprite = pictures[k];
    shownMarks_ = marks;
  }
}

TD_FIELDS_OF(ShopOdds, Behaviour)
  TD_FIELD(gameData) TD_FIELD(oddsTexts) TD_FIELD(tierBadges) TD_FIELD(plainBadges) TD_FIELD(tierMarks)
  TD_FIELD(options)
TD_FIELDS_END

}  // namespace td
