#pragma once
// The item offer after every second wave: a handful of offers from the tier that fits the
// match's progress plus one basic offer, which is taken for the player if they let the offer
// stand until the next wave is cleared.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/EnemySpawner.h"
#include "game/match/ItemChoice.h"

namespace td {

class SelectBuff : public ItemChoice {
 public:
  Ref<EnemySpawner> m_EnemySpawner;
  Ref<Object> shoppanel;  // "BuffSelectPanel": the offers are its children
  std::vector<Ref<Object>> Buff1Button;
  std::vector<Ref<Object>> Buff2Button;
  std::vector<Ref<Object>> Buff3Button;
  std::vector<Ref<Object>> basicBuff1Button;
  std::vector<Ref<Object>> basicBuff2Button;
  std::vector<Ref<Object>> basicBuff3Button;
  int wavenum = 0;       // index of the wave just cleared, from 0
  int selectCount = 5;   // tier offers in the last offer
  Ref<Object> button;    // the basic offer on show
  Ref<Button> Choosebutton;

  void Start() override;

  // The wave loop sets wavenum and calls buffselect after every cleared wave.
  void OfferAfterWave(int wave) override {
    wavenum = wave;
    buffselect();
  }
  void buffselect();
  void GetBuff1();
  void GetBuff2();
  void GetBuff3();

  // Tier offers come from the first tier up to wave index 7, the second up to 14, then the third.
  static int TierFor(int wavenum);

  TD_REFLECT(SelectBuff)

 private:
  void MakeOffers(std::vector<Ref<Object>>& offers, const std::vector<Ref<Object>>& basics);
  Object* MakeOffer(const Ref<Object>& offerTemplate);
};

}  // namespace td
