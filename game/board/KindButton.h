#pragma once
// A family card: sells a one-star piece of its kind, or merges it at once into a two-star piece
// when two one-star pieces of the kind are already out.
#include "game/board/ChessMerge.h"
#include "game/board/ShopCard.h"
#include "game/match/SceneNames.h"

namespace td {

template <Kind K>
class KindButton : public ShopCard {
 public:
  Ref<Object> chessmanager;
  Ref<KindMerge1<K>> triangleMerge1;  // the kind's one-star manager; this name in every family

  void Start() override {
    chessmanager = FindObject(names::ChessMergeManager);
    if (chessmanager) triangleMerge1 = chessmanager->GetComponent<KindMerge1<K>>();
    ShopCard::Start();
  }

  void SpawnTower() override {
    if (!Affordable()) return;
    // The bought piece and the two already out make three: no bench cell is needed for it.
    if (triangleMerge1 && triangleMerge1->CanMerge()) {
      triangleMerge1->MergeChessPieces();
      Sold();
    } else if (PlaceOnFreeBenchCell()) {
      Sold();
    }
  }

  const OneStarMerge* KindMerge() const override { return triangleMerge1.get(); }

  TD_REFLECT(KindButton)
};

}  // namespace td
