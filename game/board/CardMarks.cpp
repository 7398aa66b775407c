/*
 * Keeps a shop card's pips and tier badge current by comparing the owned count and marks setting
 * with those last shown. Start stores the card's original badge sprite, which LateUpdate needs for
 * switching back.
 */
#include "game/board/CardMarks.h"

#include <algorithm>

#include "engine/core/reflect_define.h"
#include "game/board/ChessMerge.h"

namespace td {

int OwnedOneStarPieces(const OneStarMerge& manager) {
  int n = 0;
  for (const Ref<Object>& p : manager.oneStarChessPieces)
    if (p && !p->pendingDestroy()) ++n;
  return n;
}

void CardMarks::Start() {
  card_ = GetComponent<ShopCard>();
  if (tierBadge) plainBadge_ = tierBadge->sprite;
}

int CardMarks::Tier() const { return card_ ? std::clamp(card_->towerCost, 1, 5) : 1; }

int CardMarks::Owned() const {
  const OneStarMerge* manager = card_ ? card_->KindMerge() : nullptr;
  return manager ? OwnedOneStarPieces(*manager) : 0;
}

void CardMarks::LateUpdate() {
  // Pictures are set only when what they show changes.
  const int owned = Owned();
  // The shown values start at -1, which neither a count nor the 0 or 1 setting can equal, so the
  // first pass draws.
  if (owned != shownOwned_) {
    for (size_t i = 0; i < pips.size(); ++i)
      if (pips[i]) pips[i]->sprite = static_cast<int>(i) < owned ? pipOwned : pipMissing;
    shownOwned_ = owned;
  }
  const int marks = options && options->colourBlindMarks ? 1 : 0;
  if (marks != shownMarks_ && tierBadge) {
    // Tier 3 reads entry 2; if tierMarks is shorter, the plain badge stays.
    const size_t shape = static_cast<size_t>(Tier() - 1);
    tierBadge->sprite = marks && shape < tierMarks.size() ? tierMarks[shape] : plainBadge_;
    shownMarks_ = marks;
  }
}

TD_FIELDS_OF(CardMarks, Behaviour)
  TD_FIELD(pips) TD_FIELD(pipOwned) TD_FIELD(pipMissing) TD_FIELD(tierBadge) TD_FIELD(tierMarks)
  TD_FIELD(options)
TD_FIELDS_END

}  // namespace td
