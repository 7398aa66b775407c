#pragma once
// Star merging. Every kind has one one-star and one two-star manager, all on the object named
// "ChessMergeManager". The pieces of a kind register with them on their first frame; three equal
// pieces become one piece of the next star.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "game/board/ChessKind.h"
#include "game/match/GameData.h"

namespace td {

class TowerDefault;

// Keeps the kind's one-star pieces. The kind's card merges them when a third one is bought.
class OneStarMerge : public Behaviour {
 public:
  Prefab<TowerDefault> twoStarPrefab;
  Ref<GameData> gameData;
  Ref<Object> YesDownSlot;  // bench cell taken by the last merge
  Ref<Object> YesSlot;      // configured, not used
  Vec3 setposition;         // where the last piece taken by a merge stood
  std::vector<Ref<Object>> oneStarChessPieces;

  void AddChessPiece(Ref<Object> chessPiece);
  void RemoveChessPiece(Ref<Object> chessPiece);
  // Whether a purchase can merge: two live pieces and a two-star piece to make of them.
  bool CanMerge();
  // Takes the two oldest pieces and creates the two-star piece on a free bench cell, or where the
  // second one stood when the bench is full.
  void MergeChessPieces();

  TD_REFLECT(OneStarMerge)
};

// Keeps the kind's two-star pieces; three of them merge into a three-star piece as soon as a
// bench cell is free.
class TwoStarMerge : public Behaviour {
 public:
  Prefab<TowerDefault> threeStarPrefab;
  Ref<GameData> gameData;
  Ref<Object> YesDownSlot;  // bench cell taken by the last merge
  std::vector<Ref<Object>> twoStarChessPieces;

  void Update() override { CheckForMerge(); }
  void AddChessPiece(Ref<Object> chessPiece);
  void RemoveChessPiece(Ref<Object> chessPiece);

  TD_REFLECT(TwoStarMerge)

 private:
  void CheckForMerge();
  void MergeChessPieces();
};

// One manager class per kind, so that a piece finds the one manager of its own kind.
template <Kind K>
class KindMerge1 : public OneStarMerge {
  TD_REFLECT(KindMerge1)
};
template <Kind K>
class KindMerge2 : public TwoStarMerge {
  TD_REFLECT(KindMerge2)
};

}  // namespace td
