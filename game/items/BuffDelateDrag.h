#pragma once
// The delete tool in the item bar. Dragged onto a tower during the preparation phase it takes
// every item off that tower and back into the bar; it is never worn itself.
#include "game/items/ItemDrag.h"
#include "game/match/GameData.h"

namespace td {

class BuffDelateDrag : public ItemDragBase {
 public:
  Ref<GameData> gameData;

  void Start() override;
  void Update() override;

  // Clears the tower under the tool.
  void DeleteTool();

  int storageRank() const override { return 0; }

  TD_REFLECT(BuffDelateDrag)
};

}  // namespace td
