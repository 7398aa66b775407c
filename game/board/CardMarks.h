#pragma once
// What a shop card shows beside its picture: a row of pips for the one-star pieces of its kind the
// player already owns toward the next star (bench and board alike; a merge takes them away), and,
// with the colour-blind marks on, its tier's own shape in the corner instead of the plain badge.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/board/ShopCard.h"
#include "game/match/PlayerOptions.h"

namespace td {

class OneStarMerge;

// One-star pieces of the manager's kind that are still out: sold or merged ones leave the list
// only at the end of their frame, so they are skipped here.
int OwnedOneStarPieces(const OneStarMerge& manager);

class CardMarks : public Behaviour {
 public:
  std::vector<Ref<Image>> pips;  // left to right; the first `owned` of them are filled
  SpriteRef pipOwned;
  SpriteRef pipMissing;
  Ref<Image> tierBadge;              // the tier badge in the card's corner
  std::vector<SpriteRef> tierMarks;  // entry k: the shape of tier k + 1
  Ref<PlayerOptions> options;

  void Start() override;
  // After every Update, so a purchase, a sale or a merge of this frame already shows.
  void LateUpdate() override;

  // The card's tier: its price, as every card costs its tier.
  int Tier() const;
  // Pieces shown as owned now (0 for a card without merging).
  int Owned() const;

  TD_REFLECT(CardMarks)

 private:
  Ref<ShopCard> card_;
  SpriteRef plainBadge_;  // the badge the card came with
  int shownOwned_ = -1;
  int shownMarks_ = -1;  // 0 plain badge, 1 shape mark
};

}  // namespace td
