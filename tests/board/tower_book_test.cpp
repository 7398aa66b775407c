// The tower book on the stage-choice screen: a page for every kind sold in stage 1's shop, with
// the card's name and picture, its tier, its bonds by their shown names and its skill text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/templates.h"
#include "engine/ui/ui.h"
#include "game/board/ShopCard.h"
#include "game/board/TowerBookButtons.h"
#include "game/match/RefrashButton.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td {
namespace {

struct TowerBookTest : ::testing::Test {
  bool registered = [] {
    static bool done = (RegisterGameComponents(), true);
    return done;
  }();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};

  // The card templates of stage 1's shop, every tier.
  std::vector<Object*> ShopCards() {
    std::vector<Object*> out;
    EXPECT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
    auto shop = engine.scene().FindObjectsOfType<RefrashButton>();
    if (shop.empty()) return out;
    for (auto tier : {&RefrashButton::TowerButton1, &RefrashButton::TowerButton2, &RefrashButton::TowerButton3,
                       &RefrashButton::TowerButton4, &RefrashButton::TowerButton5})
      for (const Ref<Object>& card : shop[0]->*tier)
        if (card) out.push_back(card.get());
    return out;
  }
};

TEST_F(TowerBookTest, EveryShopCardsKindHasAPageWithItsCardTierBondsAndSkill) {
  const std::vector<Object*> cards = ShopCards();
  ASSERT_GE(cards.size(), 27u);
  struct Sold {
    std::string kind, name, skill, cardSprite;
    int cost;
  };
  std::vector<Sold> sold;
  for (Object* card : cards) {
    auto* sale = card->GetComponent<ShopCard>();
    ASSERT_TRUE(sale && sale->towerPrefab) << card->name;
    const std::string kind = card->name.substr(std::string("card_").size());
    sold.push_back({kind, card->FindChild("Frame/Name")->GetComponent<Text>()->text,
                    sale->towerPrefab->GetComponent<TowerDefault>()->skilleffect,
                    card->FindChild("Frame")->GetComponent<Image>()->sprite.name, sale->towerCost});
  }

  ASSERT_TRUE(engine.LoadSceneNow("Chosestage")) << engine.lastError();
  // The book fills its grid when the stage screen's button first opens it.
  Object* panel = engine.scene().FindIncludingHidden("TowerBookPanel");
  ASSERT_TRUE(panel && !panel->activeSelf());
  Object* open = engine.scene().FindIncludingHidden("TowerBookButton");
  ASSERT_TRUE(open && open->GetComponent<Button>());
  engine.Step();
  open->GetComponent<Button>()->Click();
  engine.Step();
  ASSERT_TRUE(panel->activeSelf());
  TowerBook* book = panel->GetComponent<TowerBook>();
  ASSERT_NE(book, nullptr);
  const auto& kinds = book->shownKinds();
  for (const Sold& s : sold) {
    SCOPED_TRACE(s.kind);
    auto at = std::find(kinds.begin(), kinds.end(), s.kind);
    ASSERT_NE(at, kinds.end());
    TowerBookButton* entry = book->entries()[size_t(at - kinds.begin())];
    const std::string& page = entry->introduce;
    EXPECT_EQ(page.rfind(s.name, 0), 0u);  // the page opens with the card's name
    EXPECT_NE(page.find(std::to_string(s.cost) + "阶"), std::string::npos);
    EXPECT_NE(page.find(s.skill), std::string::npos);
    EXPECT_EQ(entry->portrait.name, s.cardSprite);
  }
  // The grid lies on the screen, one entry beside another.
  std::vector<Rect> placed;
  for (TowerBookButton* e : book->entries()) {
    const Rect r = e->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= 1920 && r.yMax() <= 1080) << e->object().name;
    for (const Rect& o : placed)
      EXPECT_FALSE(r.xMin() < o.xMax() && o.xMin() < r.xMax() && r.yMin() < o.yMax() && o.yMin() < r.yMax())
          << e->object().name;
    placed.push_back(r);
  }
  // Bonds by the names the bond list shows.
  auto neptune = std::find(kinds.begin(), kinds.end(), "neptune");
  ASSERT_NE(neptune, kinds.end());
  EXPECT_NE(book->entries()[size_t(neptune - kinds.begin())]->introduce.find("魔法"), std::string::npos);

  // Opening a page shows it with the kind's card; closing it hides it again.
  ASSERT_TRUE(book->page && book->pageText && book->pagePicture);
  TowerBookButton* entry = book->entries().back();
  entry->ShowKind();
  EXPECT_TRUE(book->page->activeSelf());
  EXPECT_EQ(book->pageText->text, entry->introduce);
  EXPECT_EQ(book->pagePicture->sprite.name, entry->portrait.name);
}

}  // namespace
}  // namespace td
