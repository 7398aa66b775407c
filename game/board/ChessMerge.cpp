#include "game/board/ChessMerge.h"

#include <algorithm>

#include "engine/core/reflect_define.h"
#include "game/board/BenchCells.h"

namespace td {
namespace {

// Pieces sold or merged away this frame are still listed until their end-of-frame destruction;
// they must not be counted or consumed by a merge.
void DropLeavingPieces(std::vector<Ref<Object>>& pieces) {
  std::erase_if(pieces, [](const Ref<Object>& p) { return !p || p->pendingDestroy(); });
}

void Unlist(std::vector<Ref<Object>>& pieces, const Ref<Object>& piece) {
  auto it = std::find_if(pieces.begin(), pieces.end(), [&](const Ref<Object>& p) { return p.handle() == piece.handle(); });
  if (it != pieces.end()) pieces.erase(it);
}

// Removes the oldest listed piece and destroys it; returns where it stood.
Vec3 TakeOldest(std::vector<Ref<Object>>& pieces) {
  Object* piece = pieces.front().get();
  pieces.erase(pieces.begin());
  Vec3 where = piece->position();
  Destroy(piece);
  return where;
}

}  // namespace

void OneStarMerge::AddChessPiece(Ref<Object> chessPiece) { oneStarChessPieces.push_back(chessPiece); }

void OneStarMerge::RemoveChessPiece(Ref<Object> chessPiece) { Unlist(oneStarChessPieces, chessPiece); }

bool OneStarMerge::CanMerge() {
  DropLeavingPieces(oneStarChessPieces);
  return twoStarPrefab && oneStarChessPieces.size() >= 2;
}

void OneStarMerge::MergeChessPieces() {
  if (!CanMerge()) return;
  // The two that registered first; the piece being bought is the third.
  for (int i = 0; i < 2; ++i) setposition = TakeOldest(oneStarChessPieces);
  Object* cell = TakeFreeBenchCell();
  if (cell) YesDownSlot = cell;
  Instantiate(*twoStarPrefab, cell ? cell->position() : setposition, 0);
}

void TwoStarMerge::AddChessPiece(Ref<Object> chessPiece) {
  twoStarChessPieces.push_back(chessPiece);
  CheckForMerge();
}

void TwoStarMerge::RemoveChessPiece(Ref<Object> chessPiece) { Unlist(twoStarChessPieces, chessPiece); }

void TwoStarMerge::CheckForMerge() {
  DropLeavingPieces(twoStarChessPieces);
  if (twoStarChessPieces.size() > 2) MergeChessPieces();
}

void TwoStarMerge::MergeChessPieces() {
  if (!threeStarPrefab) return;
  // Without a free bench cell the pieces wait; the check repeats every frame.
  Object* cell = TakeFreeBenchCell();
  if (!cell) return;
  YesDownSlot = cell;
  for (int i = 0; i < 3; ++i) TakeOldest(twoStarChessPieces);
  Instantiate(*threeStarPrefab, cell->position(), 0);
}

TD_FIELDS_OF(OneStarMerge, Behaviour)
  TD_FIELD(twoStarPrefab) TD_FIELD(gameData) TD_FIELD(YesDownSlot) TD_FIELD(YesSlot) TD_FIELD(setposition)
  TD_FIELD(oneStarChessPieces)
TD_FIELDS_END

TD_FIELDS_OF(TwoStarMerge, Behaviour)
  TD_FIELD(threeStarPrefab) TD_FIELD(gameData) TD_FIELD(YesDownSlot) TD_FIELD(twoStarChessPieces)
TD_FIELDS_END

}  // namespace td
