// The shipped bond column, description panel and Instrument selector load and work together.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/templates.h"
#include "game/bonds/InstrumentBonus.h"
#include "tests/bonds/bond_fixture.h"

namespace td {
namespace {

// Loads the shipped UI templates from the data directory onto a bare canvas and steps the engine
// to see that they work as one set. Place instantiates a template and AddTower puts pieces on the
// board. Allbond then counts those pieces, raises bond levels and sorts the rows over the
// following frames. The selector and the panel are driven through their buttons' Click.
struct BondTemplates : ::testing::Test {
  bool registered = RegisterBondsOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  Object* canvas = nullptr;

  BondTemplates() {
    canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // A failed load is only an EXPECT here and yields null, so the caller has to assert the result
  // before using it.
  Object* Place(const std::string& name) {
    std::string error;
    Object* t = engine.templates().Get(name, &error);
    EXPECT_TRUE(t) << error;
    if (!t) return nullptr;
    Object* o = engine.Instantiate(*t, canvas->position(), 0, canvas);
    o->name = t->name;  // as a stage instance keeps it: towers find "Bonds" by name
    return o;
  }
  void AddTower(const std::string& kind, std::vector<std::string> bondNames) {
    AddBondTower(engine, gd, kind, std::move(bondNames));
  }
};

TEST_F(BondTemplates, ColumnPanelAndSelectorWorkInAStage) {
  Object* bonds = Place("ui/bonds");
  Object* info = Place("ui/bond_panel");
  Object* selectorObject = Place("ui/instrument_selector");
  ASSERT_TRUE(bonds && info && selectorObject);
  EXPECT_EQ(bonds->name, "Bonds");

  const char* order[] = {"Bigkiller", "Controller", "Electric", "Fire", "Gun", "Instrument", "Magic",
                         "Massacre", "Shoot", "Sniper", "SolorSystem", "SpeedMaster", "Summon", "Timer"};
  // Asserted, not expected, because the loop below indexes children up to 13.
  ASSERT_EQ(bonds->childCount(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    SCOPED_TRACE(order[i]);
    Object* entry = bonds->GetChild(i);
    EXPECT_EQ(entry->name, order[i]);
    Bond* b = entry->GetComponent<Bond>();
    ASSERT_TRUE(b);
    // Level 0 has an icon but no threshold: a Maxlevel of 3 needs four sprites and three
    // thresholds.
    EXPECT_EQ(b->newSprite.size(), size_t(b->Maxlevel + 1));
    EXPECT_EQ(b->levelupneednum.size(), size_t(b->Maxlevel));
    EXPECT_TRUE(b->countdownText && b->image);
  }

  AddTower("Guitar", {"Instrument", "SpeedMaster"});
  AddTower("Bass", {"Instrument", "Massacre"});
  // Leaves frames for the count, the level step and the re-sort that the step asks for.
  for (int i = 0; i < 3; ++i) engine.Step();

  Bond* instrument = FindBond(*bonds->GetComponent<Allbond>(), "Instrument");
  ASSERT_TRUE(instrument);
  // Two different kinds carry Instrument, which meets its first threshold, so the label already
  // shows the next one, 4.
  EXPECT_EQ(instrument->level, 1);
  EXPECT_EQ(instrument->countdownText->text, "2/4");
  const Camera* cam = Camera::MainOf(engine.scene());
  // Instrument leads with two members. The other two have one each, and the tie keeps their child
  // order.
  const char* rows[] = {"Instrument", "Massacre", "SpeedMaster"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i]);
    const Bond& b = *bonds->FindChild(rows[i])->GetComponent<Bond>();
    // Rows are 0.8 world units apart, so the three lie at y = 4, 3.2 and 2.4.
    Vec3 want = cam->WorldToScreenPoint(Vec3{-11.44f, 4 - 0.8f * i, 0});
    EXPECT_NEAR(BondFixture::ScreenPivot(b).x, want.x, 1e-2);
    EXPECT_NEAR(BondFixture::ScreenPivot(b).y, want.y, 1e-2);
  }
  EXPECT_TRUE(BondFixture::Hidden(*bonds->FindChild("Gun")->GetComponent<Bond>()));

  // The selector is on screen now and switches to magic.
  auto* selector = selectorObject->GetComponent<InstumentButton>();
  Rect r = PlaceUi(*selectorObject).screenRect;
  EXPECT_TRUE(r.x >= 0 && r.xMax() <= 1920 && r.y >= 0 && r.yMax() <= 1080);
  // The choice starts at 0, so one click moves it to 1.
  selectorObject->GetComponent<Button>()->Click();
  EXPECT_EQ(selector->Instrumentstatus, 1);
  EXPECT_EQ(selectorObject->GetComponent<Image>()->sprite.name, "item_magic");

  // The description panel starts hidden and opens from its button.
  Object* panel = info->FindChild("BondPanel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->activeSelf());
  info->FindChild("Bondbutton")->GetComponent<Button>()->Click();
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace td
