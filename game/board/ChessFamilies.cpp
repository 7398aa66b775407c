/*
 * Defines the reflected fields and registered names of the five per-kind class templates, then
 * instantiates each for every entry of TD_CHESS_KINDS. The templates' field definitions live here,
 * so the explicit instantiations at the end are what provide them to other source files. A kind
 * added to that list gets its names and instantiations with no edit here.
 */
#include "game/board/ChessFamilies.h"

#include "engine/core/reflect_define.h"

namespace td {

namespace {
// The name each family class is registered under, for load messages and dumps.
template <Kind K>
constexpr const char* CardName() {
// Adjacent literals join, so Kind::Triangle, whose card prefix is Venus, gives "VenusButton".
#define TD_CARD_NAME(Kn, Card) \
  if constexpr (K == Kind::Kn) return #Card "Button";
  TD_CHESS_KINDS(TD_CARD_NAME)
#undef TD_CARD_NAME
  return "KindButton";
}
template <Kind K>
constexpr const char* KindName() {
// Uses the kind's exact spelling, so grenade yields "grenadeMerge1" below.
#define TD_KIND_NAME(Kn, Card) \
  if constexpr (K == Kind::Kn) return #Kn;
  TD_CHESS_KINDS(TD_KIND_NAME)
#undef TD_KIND_NAME
  return "Kind";
}
}  // namespace

template <Kind K>
TD_FIELDS_OF_NAMED(KindButton<K>, ShopCard, CardName<K>())
  TD_INHERIT TD_FIELD(chessmanager) TD_FIELD(triangleMerge1)
TD_FIELDS_END

template <Kind K>
TD_FIELDS_OF_NAMED(KindMerge1<K>, OneStarMerge, std::string(KindName<K>()) + "Merge1")
  TD_INHERIT
TD_FIELDS_END

template <Kind K>
TD_FIELDS_OF_NAMED(KindMerge2<K>, TwoStarMerge, std::string(KindName<K>()) + "Merge2")
  TD_INHERIT
TD_FIELDS_END

template <Kind K>
TD_FIELDS_OF_NAMED(KindPiece1<K>, Behaviour, std::string(KindName<K>()) + "Piece1")
  TD_FIELD(mergeManager1)
TD_FIELDS_END

template <Kind K>
TD_FIELDS_OF_NAMED(KindPiece2<K>, Behaviour, std::string(KindName<K>()) + "Piece2")
  TD_FIELD(mergeManager2)
TD_FIELDS_END

#define TD_INSTANTIATE_FAMILY(Kn, Card)        \
  template class KindButton<Kind::Kn>;         \
  template class KindMerge1<Kind::Kn>;         \
  template class KindMerge2<Kind::Kn>;         \
  template class KindPiece1<Kind::Kn>;         \
  template class KindPiece2<Kind::Kn>;
TD_CHESS_KINDS(TD_INSTANTIATE_FAMILY)
#undef TD_INSTANTIATE_FAMILY

}  // namespace td
