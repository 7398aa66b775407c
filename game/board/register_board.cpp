// Registers this folder's behaviours under the names the data files use.
#include "game/board/register_board.h"

#include "engine/core/components.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardParts.h"
#include "game/board/CardMarks.h"
#include "game/board/ChessFamilies.h"
#include "game/board/DraggableObject.h"
#include "game/board/ShopCard.h"
#include "game/board/Sun100money.h"
#include "game/board/TowerBookButtons.h"
#include "game/board/TowerDragHandler.h"
#include "game/board/TowerSet.h"

namespace td {
void RegisterBoardComponents() {
  auto& r = ComponentRegistry::Get();
#define TD_REGISTER_FAMILY(K, Card)                 \
  r.Register<Card##Button>(#Card "Button");         \
  r.Register<K##Merge1>(#K "Merge1");               \
  r.Register<K##Merge2>(#K "Merge2");               \
  r.Register<K##Piece1>(#K "Piece1");               \
  r.Register<K##Piece2>(#K "Piece2");
  // Each kind in the list registers five classes. The names are built from the same tokens as the
  // classes, so a kind K yields "KMerge1", "KMerge2", "KPiece1" and "KPiece2", and its Card yields
  // the card name followed by "Button". Renaming one of these classes therefore also changes the
  // name that data files must use.
  TD_CHESS_KINDS(TD_REGISTER_FAMILY)
#undef TD_REGISTER_FAMILY
  r.Register<TowerButton>("TowerButton");
  r.Register<CardMarks>("CardMarks");
  r.Register<Sun100money>("Sun100money");
  r.Register<DownSlot>("DownSlot");
  r.Register<Slot>("Slot");
  r.Register<TowerDragHandler>("TowerDragHandler");
  r.Register<TowerSet>("TowerSet");
  r.Register<TowerBook>("TowerBook");
  r.Register<EnemyBook>("EnemyBook");
  r.Register<TowerBookButton>("TowerBookButton");
  r.Register<DraggableObject>("DraggableObject");
  // Base types go through RegisterBase instead of Register; Allbond, for example, derives from
  // BoardRecount and names it as base in its field table.
  r.RegisterBase<BoardRecount>("BoardRecount");
  r.RegisterBase<TowerItem>("TowerItem");
}
}  // namespace td
