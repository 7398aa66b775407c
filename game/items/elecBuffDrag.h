#pragma once
// The drag half of the Electric bond's item. It fits only towers of that bond; worn, it hands its
// electric half the tower to feed.
#include "game/items/Buff.h"
#include "game/items/ItemDrag.h"
#include "game/items/electricbuff.h"

namespace td {

class elecBuffDrag : public EquipItemDrag {
 public:
  Ref<electricbuff> Buff1;

  void Start() override;

  void SetBuff() override;
  void Deletebuff() override;

  TD_REFLECT(elecBuffDrag)

 protected:
  bool fits(const Object& tower) const override;
};

}  // namespace td
