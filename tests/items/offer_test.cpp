// The item offer after a wave: which tier is offered when, how many offers, the default pick,
// gold offers, and the game's offer and item data.
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "game/items/BuffButton.h"
#include "game/items/SelectBuff.h"
#include "tests/items/item_fixture.h"

namespace td {
namespace {

// Drives one SelectBuff at a time through its offers. The offer and gift templates live detached
// in `owned`, which must outlast the select object whose lists refer to them. A test makes the
// select, fills its lists, steps once and only then reports cleared waves.
struct OfferTest : ItemFixture {
  std::vector<std::unique_ptr<Object>> owned;
  SelectBuff* select = nullptr;

  // An offer template named `name` whose item is a plain object named after it.
  Object* Offer(const std::string& name) {
    // The raw pointers stay good while `owned` grows, because a reallocation moves the unique_ptrs
    // and not the objects they hold.
    owned.push_back(Object::CreateDetached("gift_" + name));
    Object* gift = owned.back().get();
    owned.push_back(Object::CreateDetached(name));
    Object* o = owned.back().get();
    o->AddComponent<RectTransform>();
    o->AddComponent<Button>();
    o->AddComponent<BuffButton>()->getbuff = gift;
    return o;
  }
  // The index makes each name unique: Offers("t1_", 3) gives t1_0, t1_1 and t1_2, with items
  // gift_t1_0 to gift_t1_2.
  std::vector<Ref<Object>> Offers(const std::string& prefix, int n) {
    std::vector<Ref<Object>> out;
    for (int i = 0; i < n; ++i) out.push_back(Offer(prefix + std::to_string(i)));
    return out;
  }
  // Replaces `select` without destroying the one before, so a test that loops must destroy the old
  // object itself.
  SelectBuff* MakeSelect() {
    Object* o = scene().CreateObject("EnemySpawner");
    select = o->AddComponent<SelectBuff>();
    select->shoppanel = offerPanel;
    return select;
  }
  // The wave index is set before the call because the tier offered depends on it.
  void Cleared(int wave) {
    select->wavenum = wave;
    select->CallMethod("buffselect");  // the way the wave loop calls it
    Steps();
  }
  // Destroyed offers can still be listed as children for a while, so those marked for destruction
  // are left out.
  std::vector<Object*> Shown() {
    std::vector<Object*> out;
    for (Object* c : offerPanel->children())
      if (!c->pendingDestroy()) out.push_back(c);
    return out;
  }
  // Matches the whole name, so callers must include the "(Clone)" that an instantiated copy
  // carries.
  std::vector<Object*> InBar(const std::string& name) {
    std::vector<Object*> out;
    for (Object* c : slot->children())
      if (!c->pendingDestroy() && c->name == name) out.push_back(c);
    return out;
  }
  // The position is read once, before the press, so the release does not touch an offer that the
  // tap may have destroyed.
  void TapOffer(Object* offer) {
    Vec3 p = offer->position();  // the offer panel's space is the reference screen
    engine.input().SetPointer(true, {p.x, p.y});
    Steps();
    engine.input().SetPointer(false, {p.x, p.y});
    Steps(2);
  }
};

TEST_F(OfferTest, TiersFollowTheClearedWaveAndEveryOfferEndsWithADefault) {
  // The rows sit on both sides of each tier change: index 6 is still tier 1 and 8 is tier 2, 14 is
  // still tier 2 and 16 is tier 3. The odd indexes 1, 7 and 15 offer nothing.
  const struct {
    int wave;
    const char* tier;  // prefix of the tier offers, or "" for no offer
    size_t tierOffers;
  } cases[] = {
      {0, "t1_", 4}, {1, "", 0},  {6, "t1_", 4},  {7, "", 0},
      {8, "t2_", 3}, {14, "t2_", 3}, {15, "", 0}, {16, "t3_", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("wave index " + std::to_string(c.wave));
    MakeSelect();
    // Tiers 1 and 3 have more templates than the 4 offers expected, while tier 2 has exactly the 3
    // expected. The prefixes let the checks read the tier from an offer's name.
    select->Buff1Button = Offers("t1_", 10);
    select->Buff2Button = Offers("t2_", 3);
    select->Buff3Button = Offers("t3_", 6);
    select->basicBuff1Button = Offers("b1_", 2);
    select->basicBuff2Button = Offers("b2_", 2);
    select->basicBuff3Button = Offers("b3_", 2);
    Steps();
    EXPECT_FALSE(offerPanel->activeSelf());

    Cleared(c.wave);
    std::vector<Object*> shown = Shown();
    // An empty prefix starts with the terminating zero, so this is the branch for waves without an
    // offer.
    if (!*c.tier) {
      EXPECT_FALSE(offerPanel->activeSelf());
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_TRUE(offerPanel->activeSelf());
      ASSERT_EQ(shown.size(), c.tierOffers + 1);
      std::set<std::string> distinct;
      for (size_t i = 0; i < c.tierOffers; ++i) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(shown[i]->name.rfind(c.tier, 0), 0u) << shown[i]->name;
        distinct.insert(shown[i]->name);
      }
      EXPECT_EQ(distinct.size(), c.tierOffers);
      // The second character of the prefix is the tier digit, so "t2_" leads to "b2_".
      std::string basic = std::string("b") + c.tier[1] + "_";
      EXPECT_EQ(shown.back()->name.rfind(basic, 0), 0u) << shown.back()->name;
      EXPECT_EQ(select->button.get(), shown.back());
    }
    // The panel is shared by all rows, so offers, select and the panel's active state are put back
    // here. Otherwise the next row would count old offers and fail its check that the panel starts
    // closed.
    for (Object* o : shown) engine.Destroy(o);
    engine.Destroy(&select->object());
    offerPanel->SetActive(false);
    Steps();
  }
}

TEST_F(OfferTest, AnOfferLeftStandingGivesTheDefaultOnceTakingOneGivesNothingMore) {
  MakeSelect();
  select->Buff1Button = Offers("t1_", 6);
  select->basicBuff1Button = Offers("b1_", 1);
  Steps();

  // Nothing taken: the next cleared wave hands over the default and clears the offers.
  Cleared(0);
  // With a single basic template the default can only be b1_0, so the item's name is known
  // beforehand.
  Cleared(1);
  EXPECT_EQ(InBar("gift_b1_0(Clone)").size(), 1u);
  EXPECT_EQ(slot->childCount(), 2u);  // with the delete tool
  EXPECT_FALSE(offerPanel->activeSelf());
  EXPECT_TRUE(Shown().empty());

  // One taken: the panel closes and the next cleared wave gives nothing more.
  Cleared(2);
  // The default comes last, so the front offer is a tier offer and its item differs from the
  // default's.
  Object* first = Shown().front();
  // Cuts the clone suffix off the offer and puts it on the item: "t1_3(Clone)" becomes
  // "gift_t1_3(Clone)".
  std::string gift = "gift_" + first->name.substr(0, first->name.find('(')) + "(Clone)";
  TapOffer(first);
  EXPECT_EQ(InBar(gift).size(), 1u);
  EXPECT_FALSE(offerPanel->activeSelf());
  Cleared(3);
  // Three children are the delete tool, the default from the first offer and the item just taken.
  // A second default would make four.
  EXPECT_EQ(slot->childCount(), 3u);
  EXPECT_EQ(InBar("gift_b1_0(Clone)").size(), 1u);
}

TEST_F(OfferTest, WithoutDefaultsAnUntouchedOfferSimplyCloses) {
  MakeSelect();
  select->Buff1Button = Offers("t1_", 3);
  Steps();
  Cleared(0);
  // A pool of 3 shows 3 offers, not 4, and nothing is added for the missing default.
  EXPECT_EQ(Shown().size(), 3u);
  Cleared(1);
  EXPECT_FALSE(offerPanel->activeSelf());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(slot->childCount(), 1u);
}

TEST_F(OfferTest, AGoldOfferCostsFiveAndIsRefusedWithLess) {
  // Exactly 5 is enough and leaves 0, 12 leaves 7, and 4 is refused and stays 4.
  const struct {
    int money;
    bool taken;
    int left;
  } cases[] = {{5, true, 0}, {4, false, 4}, {12, true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.money) + " money");
    MakeSelect();
    select->Buff1Button = {Template("offers/gold_attack_2")};
    Steps();
    gd.Money = c.money;
    Cleared(0);
    ASSERT_EQ(Shown().size(), 1u);
    TapOffer(Shown()[0]);
    EXPECT_EQ(InBar("attack_2(Clone)").size(), c.taken ? 1u : 0u);
    EXPECT_EQ(gd.Money, c.left);
    // A refused tap leaves the panel open with its offer standing.
    EXPECT_EQ(offerPanel->activeSelf(), !c.taken);
    // An item left in the bar from the 5 money row would be counted again in the 12 money row.
    for (Object* o : InBar("attack_2(Clone)")) engine.Destroy(o);
    for (Object* o : Shown()) engine.Destroy(o);
    engine.Destroy(&select->object());
    offerPanel->SetActive(false);
    Steps();
  }
}

// Every item and offer of the game loads, offers are big enough to tap and show their item's
// icon and a text, and every item says what it does.
TEST_F(OfferTest, TheGamesOffersAndItemsAreComplete) {
  int offers = 0, items = 0;
  for (const std::string& name : engine.templates().Names()) {
    const bool isOffer = name.rfind("offers/", 0) == 0;
    // Templates under items/status/ share the items/ prefix but are not held to the item checks.
    const bool isItem = name.rfind("items/", 0) == 0 && name.rfind("items/status/", 0) != 0;
    if (!isOffer && !isItem) continue;
    SCOPED_TRACE(name);
    Object* t = Template(name);
    if (!t) continue;
    if (isItem) {
      ++items;
      auto* buff = t->GetComponent<Buff>();
      ASSERT_NE(buff, nullptr);
      EXPECT_FALSE(buff->buffeffect.empty());
      EXPECT_TRUE(buff->propertyUIPrefab);
      EXPECT_TRUE(t->GetComponent<EquipItemDrag>());
      EXPECT_TRUE(t->GetComponent<Body>() && t->GetComponent<Collider>());
      // A special item needs a second component beside it, whose debuff prefab must itself carry
      // an EnemyDebuff.
      if (auto* special = t->GetComponent<SpecialBuff>()) {
        EXPECT_TRUE(special->DeBuffUIpreferb);
        auto* half = t->GetComponent<SpecialBuffKind>();
        ASSERT_NE(half, nullptr);
        EXPECT_TRUE(half->DeBuffpreferb && half->DeBuffpreferb->GetComponent<EnemyDebuff>());
      }
      continue;
    }
    ++offers;
    auto* rect = t->GetComponent<RectTransform>();
    auto* offer = t->GetComponent<BuffButton>();
    ASSERT_TRUE(rect && offer && t->GetComponent<Button>());
    EXPECT_GE(std::min(rect->sizeDelta.x, rect->sizeDelta.y), 72.f);
    ASSERT_TRUE(offer->getbuff);
    auto* itemImage = offer->getbuff->GetComponent<Image>();
    ASSERT_NE(itemImage, nullptr);
    // Only direct children are searched, and the icon and the text may sit on different ones.
    bool showsIcon = false, showsText = false;
    for (Object* c : t->children()) {
      if (auto* img = c->GetComponent<Image>(); img && img->sprite == itemImage->sprite) showsIcon = true;
      if (auto* text = c->GetComponent<Text>(); text && !text->text.empty()) showsText = true;
    }
    EXPECT_TRUE(showsIcon);
    EXPECT_TRUE(showsText);
  }
  // These floors keep the test from passing on an empty or mostly missing template list, where the
  // loop would check little or nothing.
  EXPECT_GE(items, 30);
  EXPECT_GE(offers, 30);
}

}  // namespace
}  // namespace td
