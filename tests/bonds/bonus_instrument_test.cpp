// The Instrument selector: hidden while the bond sleeps, cycles the four stats when active, and
// the bonus follows the choice at its next pass.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/bonds/InstrumentBonus.h"
#include "tests/bonds/bonus_fixture.h"

namespace td {
namespace {

struct InstrumentSelector : BonusFixture {
  Object* canvas = nullptr;
  InstumentButton* selector = nullptr;
  Button* button = nullptr;
  Image* image = nullptr;
  Bond* bond = nullptr;

  InstrumentSelector() {
    canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* o = engine.scene().CreateObject("InstumentButton", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {96, 96};
    rt->anchoredPosition = {-700, -300};
    image = o->AddComponent<Image>();
    button = o->AddComponent<Button>();
    selector = o->AddComponent<InstumentButton>();
    for (const char* s : {"item_attack", "item_magic", "item_speed", "item_energy"})
      selector->newSprite.push_back(SpriteRef{s});
    bond = PinBond("Instrument", 0, 3);
  }
  Vec2 ScreenCentre() const { return PlaceUi(selector->object()).screenRect.center(); }
};

TEST_F(InstrumentSelector, AsleepWhileTheBondIsInactiveThenCyclesTheFourStats) {
  MakeTower("InstrumentBonus");
  Frames(1);
  // Out of sight at level 0; pressing it only redraws the icon.
  EXPECT_GT(ScreenCentre().x, 1920);
  button->Click();
  EXPECT_EQ(selector->Instrumentstatus, 0);
  EXPECT_EQ(image->sprite.name, "item_attack");

  bond->level = 1;
  Frames(1);
  EXPECT_NEAR(ScreenCentre().x, 960 - 700, 1e-3);  // back where it started
  EXPECT_NEAR(ScreenCentre().y, 540 - 300, 1e-3);

  struct Step { int status; const char* icon; const char* field; float value; };
  const Step steps[] = {{1, "item_magic", "InstrumentMagicAdd", 20},
                        {2, "item_speed", "InstrumentAttackSpeedAdd", 10},
                        {3, "item_energy", "InstrumentCdAdd", 2},
                        {0, "item_attack", "InstrumentDamageAdd", 12}};
  const char* all[] = {"InstrumentDamageAdd", "InstrumentMagicAdd", "InstrumentAttackSpeedAdd", "InstrumentCdAdd"};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.status);
    button->Click();
    EXPECT_EQ(selector->Instrumentstatus, s.status);
    EXPECT_EQ(image->sprite.name, s.icon);
    NextPass();
    for (const char* f : all) EXPECT_FLOAT_EQ(TowerField(f), f == s.field ? s.value : 0) << f;
  }

  // Dropping back to 0 hides it again but keeps the choice.
  button->Click();  // magic
  bond->level = 0;
  NextPass();
  EXPECT_GT(ScreenCentre().x, 1920);
  EXPECT_EQ(selector->Instrumentstatus, 1);
  EXPECT_FLOAT_EQ(tower->InstrumentMagicAdd, 0);  // level 0 row
}

}  // namespace
}  // namespace td
