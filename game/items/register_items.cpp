// Registers the item offers, the items and the delete tool under the names the data files use.
#include "game/items/register_items.h"

#include "engine/core/components.h"
#include "game/items/Buff.h"
#include "game/items/BuffButton.h"
#include "game/items/BuffDelateDrag.h"
#include "game/items/BuffDrag.h"
#include "game/items/Buffproperty.h"
#include "game/items/ItemRowLayout.h"
#include "game/items/SelectBuff.h"
#include "game/items/SheepBuff.h"
#include "game/items/elecBuffDrag.h"
#include "game/items/electricbuff.h"

namespace td {
// The strings are what data files refer to, so renaming a class must leave its string as it is,
// odd spellings included.
void RegisterItemComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<SelectBuff>("SelectBuff");
  r.Register<BuffButton>("BuffButton");
  r.Register<Buff>("Buff");
  // These two are registered as bases, apart from the concrete kinds: BuffDelateDrag builds on
  // ItemDragBase directly, while BuffDrag and elecBuffDrag reach it through EquipItemDrag. A new
  // kind of item needs its own Register line here.
  r.RegisterBase<ItemDragBase>("ItemDragBase");
  r.RegisterBase<EquipItemDrag>("EquipItemDrag");
  r.Register<BuffDrag>("BuffDrag");
  r.Register<elecBuffDrag>("elecBuffDrag");
  r.Register<BuffDelateDrag>("BuffDelateDrag");
  r.Register<Buffproperty>("Buffproperty");
  r.Register<SheepBuff>("SheepBuff");
  r.Register<ItemRowLayout>("ItemRowLayout");
  r.Register<electricbuff>("electricbuff");
}
}  // namespace td
