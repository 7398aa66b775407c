/*
 * Turns a press on one offer into an item in the bar. Start wires the button and looks up the bar
 * and the panel; a press then checks the price, creates the item, hides the panel and takes the
 * money.
 */
#include "game/items/BuffButton.h"

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/match/SceneNames.h"

namespace td {

void BuffButton::Start() {
  button = GetComponent<Button>();
  if (button) button->AddListener([this] { ButtonAddBuff(); });
  if (Object* s = FindObject(names::BuffSlot)) buffslot = s;
  if (Object* p = FindObject(names::BuffSelectPanel)) buffselectpanel = p;
  if (!gamedata) gamedata = engine().assets().Get<GameData>(names::GameData);
}

void BuffButton::ButtonAddBuff() {
  // With 4 money a gold offer stops here and the panel stays open; with 5 it goes through and
  // leaves 0. Passing this line also proves gamedata is set for the subtraction below.
  if (isgoldbuff && (!gamedata || gamedata->Money < kGoldPrice)) return;
  if (getbuff) Instantiate(*getbuff, object().position(), object().rotation(), buffslot.get());
  if (buffselectpanel) buffselectpanel->SetActive(false);
  if (isgoldbuff) gamedata->Money -= kGoldPrice;
}

TD_FIELDS_OF(BuffButton, Behaviour)
  TD_FIELD(button) TD_FIELD(getbuff) TD_FIELD(buffslot) TD_FIELD(isgoldbuff)
  TD_FIELD(buffselectpanel) TD_FIELD(gamedata) TD_METHOD(ButtonAddBuff)
TD_FIELDS_END

}  // namespace td
