// The item bar's layout and the item info panel.
#include "tests/items/item_fixture.h"

namespace td {
namespace {

using BarTest = ItemFixture;

TEST_F(BarTest, TheBarKeepsTheDeleteToolFirstAndLeavesAHeldItemAlone) {
  Object* a = Item("attack_1");
  Object* b = Item("magic_1");
  Steps();
  // Two columns at the right edge; the tool keeps the first place even after it was used.
  DragTo(deleteTool->position(), {-3, -3, 0});
  EXPECT_EQ(slot->children().back(), deleteTool);
  const struct {
    Object* child;
    float x, y;
  } places[] = {{deleteTool, 10.3f, 1.4f}, {a, 11.4f, 1.4f}, {b, 10.3f, 0.3f}};
  for (const auto& p : places) {
    EXPECT_NEAR(p.child->position().x, p.x, 1e-4) << p.child->name;
    EXPECT_NEAR(p.child->position().y, p.y, 1e-4) << p.child->name;
  }

  engine.input().SetPointer(true, Screen(a->position()));
  Steps();
  engine.input().SetPointer(true, Screen({-3, -3, 0}));
  Steps(2);
  EXPECT_NEAR(a->position().x, -3, 1e-4);
  EXPECT_NEAR(b->position().x, 10.3f, 1e-4);  // the others keep their places meanwhile
  engine.input().SetPointer(false, Screen({-3, -3, 0}));
  Steps(2);
  EXPECT_NEAR(a->position().x, 11.4f, 1e-4);
}

TEST_F(BarTest, ATapOpensTheItemsPanelATouchElsewhereClosesIt) {
  Object* item = Item("crit_2");
  Object* tower = Tower({2, 1, 0});
  Steps();
  auto* buff = item->GetComponent<Buff>();
  ASSERT_TRUE(buff->propertyUI);
  Object* panel = buff->propertyUI.get();
  EXPECT_FALSE(panel->activeSelf());
  // Opens at the left of the field.
  Vec3 expected = Camera::main()->WorldToScreenPoint({-7, 0, 0});
  EXPECT_NEAR(panel->position().x, expected.x, 1e-3);

  Tap(item->position());
  ASSERT_TRUE(panel->activeSelf());
  auto* label = panel->GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, buff->buffeffect);

  Tap({-3, -3, 0});
  EXPECT_FALSE(panel->activeSelf());

  Tap(item->position());
  EXPECT_TRUE(panel->activeSelf());
  Tap(item->position());
  EXPECT_FALSE(panel->activeSelf());

  // A worn item's panel does not open, and the drag that wore it leaves it closed.
  Equip(item, tower);
  EXPECT_FALSE(panel->activeSelf());
  Tap(item->position());
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace td
