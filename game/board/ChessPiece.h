#pragma once
// Piece markers: every one-star and two-star piece template of a kind carries one. On its first
// frame the piece joins its kind's manager; when it is destroyed (sold, merged away, stage end)
// it leaves it again. Three-star pieces carry none and never merge.
#include "engine/core/engine.h"
#include "game/board/ChessMerge.h"

namespace td {

namespace detail {
template <class Manager>
void JoinMergeManager(Behaviour& piece, Ref<Manager>& manager) {
  manager = FindObjectOfType<Manager>();
  if (manager) manager->AddChessPiece(piece.objectRef());
}
template <class Manager>
void LeaveMergeManager(Behaviour& piece, Ref<Manager>& manager) {
  if (manager) manager->RemoveChessPiece(piece.objectRef());
}
}  // namespace detail

template <Kind K>
class KindPiece1 : public Behaviour {
 public:
  Ref<KindMerge1<K>> mergeManager1;

  void Start() override { detail::JoinMergeManager(*this, mergeManager1); }
  void OnDestroy() override { detail::LeaveMergeManager(*this, mergeManager1); }

  TD_REFLECT(KindPiece1)
};

template <Kind K>
class KindPiece2 : public Behaviour {
 public:
  Ref<KindMerge2<K>> mergeManager2;

  void Start() override { detail::JoinMergeManager(*this, mergeManager2); }
  void OnDestroy() override { detail::LeaveMergeManager(*this, mergeManager2); }

  TD_REFLECT(KindPiece2)
};

}  // namespace td
