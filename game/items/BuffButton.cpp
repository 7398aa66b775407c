#include "game/items/BuffButton.h"

#include "engine/data/assets.h"

namespace td {

void BuffButton::Start() {
  button = GetComponent<Button>();
  if (button) button->AddListener([this] { ButtonAddBuff(); });
  if (Object* s = FindObject("BuffSlot")) buffslot = s;
  if (Object* p = FindObject("BuffSelectPanel")) buffselectpanel = p;
  if (!gamedata) gamedata = engine().assets().Get<GameData>("GameData");
}

void BuffButton::ButtonAddBuff() {
  if (isgoldbuff && (!gamedata || gamedata->Money < kGoldPrice)) return;
  if (getbuff) Instantiate(*getbuff, object().position(), object().rotation(), buffslot.get());
  if (buffselectpanel) buffselectpanel->SetActive(false);
  if (isgoldbuff) gamedata->Money -= kGoldPrice;
}

}  // namespace td
