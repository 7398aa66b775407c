#pragma once
// Sits on the Electric bond entry: while the bond is active the player holds one electric item in
// the item bar; when the bond falls back to 0 the item goes, even off the tower that wears it.
#include "engine/core/engine.h"
#include "game/bonds/Bond.h"

namespace td {

class ElectricAddBuff : public Behaviour {
 public:
  Ref<Bond> elecbond;
  bool isgetBuff = false;
  Ref<Object> elecBuff;        // the item's template
  Ref<Object> settedelecBuff;  // the item it gave
  Ref<Object> buffslot;        // the item bar "BuffSlot"

  void Start() override;
  void Update() override;

  TD_REFLECT(ElectricAddBuff)
};

}  // namespace td
