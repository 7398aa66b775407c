#pragma once
// The named classes of every kind's family: GuitarButton, GuitarMerge1, GuitarMerge2,
// GuitarPiece1, GuitarPiece2 and so on. The Triangle kind's card is VenusButton.
#include "game/board/ChessPiece.h"
#include "game/board/KindButton.h"

namespace td {

#define TD_KIND_FAMILY(K, Card)                  \
  using Card##Button = KindButton<Kind::K>;      \
  using K##Merge1 = KindMerge1<Kind::K>;         \
  using K##Merge2 = KindMerge2<Kind::K>;         \
  using K##Piece1 = KindPiece1<Kind::K>;         \
  using K##Piece2 = KindPiece2<Kind::K>;
TD_CHESS_KINDS(TD_KIND_FAMILY)
#undef TD_KIND_FAMILY

}  // namespace td
