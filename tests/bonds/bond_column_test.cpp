// The bond column: member counting, level steps, sorting and placement, the description button.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/bonds/bond_fixture.h"

namespace td {
namespace {

using BondColumn = BondFixture;

TEST_F(BondColumn, CountsEachBoardKindOnceAndIgnoresTheBench) {
  Bond* instrument = AddBond("Instrument", {2, 4, 6});
  Bond* speed = AddBond("SpeedMaster", {2, 3, 4});
  Bond* massacre = AddBond("Massacre", {2, 3, 4});
  Bond* controller = AddBond("Controller", {2, 3, 4});
  AddTower("Guitar", {"Instrument", "SpeedMaster"});
  AddTower("Guitar", {"Instrument", "SpeedMaster"});  // same kind: counts once
  AddTower("Bass", {"Instrument", "Massacre"}, true);  // bench piece first must not hide...
  AddTower("Bass", {"Instrument", "Massacre"});        // ...the board piece of its kind
  AddTower("Drum", {"Instrument", "Controller"}, true);
  AddTower("Drum", {"Instrument", "Controller"}, true);  // two bench pieces: none counts
  AddTower("Piano", {"Instrument", "NoSuchBond"});      // an unknown bond name is skipped
  Frames(1);
  EXPECT_EQ(instrument->menbernum, 3);
  EXPECT_EQ(speed->menbernum, 1);
  EXPECT_EQ(massacre->menbernum, 1);
  EXPECT_EQ(controller->menbernum, 0);
  // A recount starts from zero.
  allbond->Setbond();
  EXPECT_EQ(instrument->menbernum, 3);
}

TEST_F(BondColumn, LevelClimbsOneStepPerFrameAndLabelShowsNextThreshold) {
  Bond* gun = AddBond("Gun", {2, 4, 6});
  for (int i = 0; i < 6; ++i) AddTower("Gun" + std::to_string(i), {"Gun"});
  Frames(1);  // counted at start; the first step happens in the same frame
  EXPECT_EQ(gun->level, 1);
  EXPECT_EQ(gun->image->sprite.name, "icon1");
  EXPECT_EQ(gun->countdownText->text, "6/4");
  EXPECT_TRUE(allbond->CanCheck);
  Frames(1);
  EXPECT_EQ(gun->level, 2);
  Frames(1);
  EXPECT_EQ(gun->level, 3);
  EXPECT_EQ(gun->image->sprite.name, "icon3");
  EXPECT_EQ(gun->countdownText->text, "6/6");  // at the top the last threshold stays shown
  Frames(3);
  EXPECT_EQ(gun->level, 3);
  EXPECT_FALSE(allbond->CanCheck);

  // Two members toward the first threshold of another bond.
  Bond* shoot = AddBond("Shoot", {3, 4, 5});
  allbond->Start();  // take the new entry into the list
  AddTower("Rifle", {"Shoot"});
  AddTower("Triangle", {"Shoot"});
  allbond->CanCheck = true;
  Frames(2);
  EXPECT_EQ(shoot->level, 0);
  EXPECT_EQ(shoot->countdownText->text, "2/3");
}

TEST_F(BondColumn, SellingTheOnlyMemberDropsTheLevelThenHidesTheEntry) {
  Bond* sniper = AddBond("Sniper", {1, 2, 3});
  TowerDefault* piece = AddTower("Deagle", {"Sniper"});
  Frames(3);
  ASSERT_EQ(sniper->level, 1);
  EXPECT_FALSE(Hidden(*sniper));

  engine.Destroy(&piece->object());
  Frames(1);                 // gone at the end of this frame
  allbond->CanCheck = true;  // what the drag handler asks for once a piece is sold
  Frames(1);                 // recount: no members
  EXPECT_EQ(sniper->menbernum, 0);
  EXPECT_EQ(sniper->level, 0);  // dropped in the same frame's late step
  EXPECT_EQ(sniper->countdownText->text, "0/1");
  EXPECT_EQ(sniper->image->sprite.name, "icon0");
  Frames(1);  // the drop asked for a re-sort
  EXPECT_TRUE(Hidden(*sniper));
}

TEST_F(BondColumn, SortsByLevelThenMembersAndKeepsChildOrderOnTies) {
  Bond* a = AddBond("A", {});
  Bond* b = AddBond("B", {});
  Bond* c = AddBond("C", {});
  Bond* d = AddBond("D", {});
  Bond* e = AddBond("E", {});
  Frames(1);
  a->level = 1; a->menbernum = 2;
  b->level = 1; b->menbernum = 3;
  c->level = 2; c->menbernum = 2;
  d->level = 1; d->menbernum = 2;
  e->level = 0; e->menbernum = 0;
  allbond->CanCheck = true;
  allbond->ordination();
  EXPECT_FALSE(allbond->CanCheck);
  // Row 0 is exactly where the camera sees (-11.44, 4): 80 screen pixels per world unit.
  EXPECT_NEAR(RowPoint(0).x, 960 - 11.44f * 80, 1e-3);
  EXPECT_NEAR(RowPoint(0).y, 540 + 4 * 80, 1e-3);
  const Bond* expected[] = {c, b, a, d};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(ScreenPivot(*expected[i]).x, RowPoint(i).x, 1e-3);
    EXPECT_NEAR(ScreenPivot(*expected[i]).y, RowPoint(i).y, 1e-3);
  }
  EXPECT_TRUE(Hidden(*e));
}

TEST_F(BondColumn, ShowsAtMostTenRows) {
  std::vector<Bond*> entries;
  for (int i = 0; i < 12; ++i) entries.push_back(AddBond("B" + std::to_string(i), {}));
  Frames(1);  // nobody has members yet: all hidden
  for (int i = 0; i < 11; ++i) entries[i]->menbernum = 20 - i;  // child order = sorted order
  allbond->ordination();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(ScreenPivot(*entries[i]).y, RowPoint(i).y, 1e-3);
  }
  EXPECT_TRUE(Hidden(*entries[10]));  // eleventh with members: this pass does not place it
  EXPECT_TRUE(Hidden(*entries[11]));
}

TEST_F(BondColumn, DescriptionPanelTogglesAndClosesOnTouchRightOfTheColumn) {
  Object* buttonObject = engine.scene().CreateObject("Bondbutton", canvas);
  auto* rt = buttonObject->AddComponent<RectTransform>();
  rt->sizeDelta = {96, 96};
  rt->anchoredPosition = {-900, -400};
  auto* button = buttonObject->AddComponent<Button>();
  auto* bb = buttonObject->AddComponent<Bondbutton>();
  Object* panel = engine.scene().CreateObject("Panel", canvas);
  bb->uiPanel = panel;
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  button->Click();
  EXPECT_TRUE(panel->activeSelf());
  button->Click();
  EXPECT_FALSE(panel->activeSelf());
  button->Click();

  auto touchAtWorldX = [&](float x) {
    Vec3 s = Camera::MainOf(engine.scene())->WorldToScreenPoint({x, 0, 0});
    engine.input().SetPointer(true, {s.x, s.y});
    Frames(1);
    engine.input().SetPointer(false, {s.x, s.y});
    Frames(2);
  };
  touchAtWorldX(-8);  // on the column: stays open
  EXPECT_TRUE(panel->activeSelf());
  touchAtWorldX(2);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace td
