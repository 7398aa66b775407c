/*
 * Runs the item offer between waves. Each call of buffselect first settles the old offer by
 * clicking the basic one if the panel is still open, then empties the panel, and on even wave
 * indices fills it again from the current tier. The button field links one call to the next:
 * MakeOffers stores the basic offer there for the following call to click.
 */
#include "game/items/SelectBuff.h"

#include <utility>

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

void SelectBuff::Start() {
  m_EnemySpawner = GetComponent<EnemySpawner>();
  if (!shoppanel)
    if (Object* p = FindObject(names::BuffSelectPanel)) shoppanel = p;
  if (shoppanel) shoppanel->SetActive(false);
}

int SelectBuff::TierFor(int wave) {
  if (wave <= 7) return 1;
  if (wave <= 14) return 2;
  return 3;
}

void SelectBuff::buffselect() {
  if (!shoppanel) return;
  // Offers left standing: the player gets the basic one, as if they had pressed it.
  if (shoppanel->activeSelf() && button) {
    // The click must come before the loop below, because the basic offer is itself a child of the
    // panel. If the player has already chosen, the panel is hidden and nothing is clicked.
    Choosebutton = button->GetComponent<Button>();
    if (Choosebutton) Choosebutton->Click();
  }
  for (Object* offer : shoppanel->children()) Destroy(offer);
  button.Reset();
  // Indices start at 0, so the waves with index 0, 2, 4 and 6 bring tier 1 offers, 8 to 14 tier 2,
  // and 16 onwards tier 3, each on even indices only.
  if (wavenum % 2 != 0) {
    // Nothing new to choose: an empty panel must not stay over the field.
    shoppanel->SetActive(false);
    return;
  }
  shoppanel->SetActive(true);
  switch (TierFor(wavenum)) {
    case 1: GetBuff1(); break;
    case 2: GetBuff2(); break;
    default: GetBuff3(); break;
  }
}

void SelectBuff::GetBuff1() { MakeOffers(Buff1Button, basicBuff1Button); }
void SelectBuff::GetBuff2() { MakeOffers(Buff2Button, basicBuff2Button); }
void SelectBuff::GetBuff3() { MakeOffers(Buff3Button, basicBuff3Button); }

void SelectBuff::MakeOffers(std::vector<Ref<Object>>& offers, const std::vector<Ref<Object>>& basics) {
  const int length = static_cast<int>(offers.size());
  selectCount = selectCount < length ? 4 : length;
  // The shuffled order is kept: the next offer of this tier starts from it.
  Random& random = engine().random();
  for (int i = 0; i < length; ++i) {
    // Position i takes a random entry from i to the end, so no entry of the list is placed twice.
    // With length 6 and i = 2, the draw is among the last 4.
    int j = i + random.Index(length - i);
    std::swap(offers[i], offers[j]);
  }
  for (int i = 0; i < selectCount; ++i) MakeOffer(offers[i]);
  // Without basics, button stays empty from the reset in buffselect, so the next call has nothing
  // to click for the player.
  if (basics.empty()) return;
  int k = random.Index(static_cast<int>(basics.size()));
  if (Object* basic = MakeOffer(basics[k])) button = basic;
}

Object* SelectBuff::MakeOffer(const Ref<Object>& offerTemplate) {
  if (!offerTemplate || !shoppanel) return nullptr;
  return Instantiate(*offerTemplate, object().position(), object().rotation(), shoppanel.get());
}

TD_FIELDS_OF(SelectBuff, ItemChoice)
  TD_FIELD(m_EnemySpawner) TD_FIELD(shoppanel) TD_FIELD(Buff1Button) TD_FIELD(Buff2Button)
  TD_FIELD(Buff3Button) TD_FIELD(basicBuff1Button) TD_FIELD(basicBuff2Button)
  TD_FIELD(basicBuff3Button) TD_FIELD(wavenum) TD_FIELD(selectCount) TD_FIELD(button)
  TD_FIELD(Choosebutton) TD_METHOD(buffselect) TD_METHOD(GetBuff1) TD_METHOD(GetBuff2)
  TD_METHOD(GetBuff3)
TD_FIELDS_END

}  // namespace td
