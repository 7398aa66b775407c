#include "game/items/ItemRowLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/reflect_define.h"
#include "game/items/ItemDrag.h"

namespace td {

void ItemRowLayout::LateUpdate() { Arrange(); }

void ItemRowLayout::Arrange() {
  // Runs every frame: the list keeps its memory, and a handful of items sort by insertion
  // (stable, and without the buffer a library stable sort would take).
  std::vector<Place>& placed = placed_;
  placed.clear();
  for (Object* child : object().children()) {
    if (!child->activeSelf() || child->pendingDestroy()) continue;
    int rank = 1;
    bool held = false;
    if (auto* drag = child->GetComponent<ItemDragBase>()) {
      held = drag->istouching;
      rank = drag->storageRank();
    }
    placed.push_back({child, rank, held});
  }
  for (size_t i = 1; i < placed.size(); ++i)
    for (size_t k = i; k > 0 && placed[k].rank < placed[k - 1].rank; --k) std::swap(placed[k], placed[k - 1]);

  const int count = static_cast<int>(placed.size());
  const int perRow = columns > 0 ? columns : std::max(count, 1);
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    const int col = i % perRow;
    float x = firstPosition.x + spacing.x * static_cast<float>(col);
    if (centerRows) {
      const int inRow = std::min(perRow, count - row * perRow);
      x -= spacing.x * static_cast<float>(inRow - 1) / 2;
    }
    const float y = firstPosition.y - spacing.y * static_cast<float>(row);
    // A held item keeps its place for when it comes back, but the finger moves it.
    if (placed[i].held) continue;
    Object* child = placed[i].child;
    child->localPosition = {x, y, 0};  // flat in the bar, whatever depth it came back from
  }
}

TD_FIELDS_OF(ItemRowLayout, Behaviour)
  TD_FIELD(firstPosition) TD_FIELD(spacing) TD_FIELD(columns) TD_FIELD(centerRows)
TD_FIELDS_END

}  // namespace td
