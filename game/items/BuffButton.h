#pragma once
// One offer on the item offer panel. Pressing it puts its item into the item bar and closes the
// panel; a gold offer does so only for 5 money.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"

namespace td {

class BuffButton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<Object> getbuff;  // the item template this offer gives
  Ref<Object> buffslot;  // "BuffSlot"
  bool isgoldbuff = false;
  Ref<Object> buffselectpanel;  // "BuffSelectPanel"
  Ref<GameData> gamedata;

  void Start() override;

  void ButtonAddBuff();

  static constexpr int kGoldPrice = 5;

  TD_REFLECT(BuffButton)
};

}  // namespace td
