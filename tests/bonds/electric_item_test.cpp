// The Electric bond: each tower's share by level, the item summing the shares into the tower that
// wears it, and the bond giving and taking back the item.
#include "engine/data/templates.h"
#include "game/bonds/ElectricAddBuff.h"
#include "game/bonds/ElectricBonus.h"
#include "game/items/electricbuff.h"
#include "tests/bonds/fire_fixture.h"

namespace td::fire_testing {
namespace {

struct ElectricTest : FireElectricFixture {
  Bond* electric = MakeBond("Electric", 3);

  // An Electric-bond tower: damage, attack speed, crit and magic from its base values.
  ElectricBonus* MakeElectricTower(float damage, float speed, float crit, float magic, bool onBench = false) {
    auto* part = MakeTower<ElectricBonus>(damage, 5, onBench);
    TowerDefault* d = part->object().GetComponent<TowerDefault>();
    d->BasicattackSpeed = speed;
    d->BasicCritRate = crit;
    d->basicmagic = magic;
    return part;
  }
  electricbuff* MakeItem() { return scene().CreateObject("electric")->AddComponent<electricbuff>(); }
  static void ExpectElectric(const TowerDefault& t, float damage, float speed, float crit, float magic) {
    EXPECT_NEAR(t.elecdamage, damage, 1e-4);
    EXPECT_NEAR(t.elecspeed, speed, 1e-4);
    EXPECT_NEAR(t.eleccrit, crit, 1e-4);
    EXPECT_NEAR(t.elecmagic, magic, 1e-4);
  }
};

TEST_F(ElectricTest, SharesFollowTheLevelAndLeaveOutTheTowersOwnElectricBonus) {
  ElectricBonus* part = MakeElectricTower(80, 2, 20, 50);
  TowerDefault* t = part->object().GetComponent<TowerDefault>();
  // The tower already wears the item: 20 of its 100 damage, 1 attack, 5 crit and 10 magic are it.
  t->elecdamage = 20;
  t->elecspeed = 1;
  t->eleccrit = 5;
  t->elecmagic = 10;
  const struct {
    int level;
    float damage, speed, crit, magic;
  } cases[] = {
      {1, 80 * 0.07f, 2 * 0.04f, 20 * 0.07f, 50 * 0.07f},
      {2, 9.6f, 2 * 0.07f, 20 * 0.12f, 50 * 0.12f},
      {3, 80 * 0.18f, 2 * 0.1f, 20 * 0.18f, 50 * 0.18f},
      {4, 80 * 0.18f, 2 * 0.1f, 20 * 0.18f, 50 * 0.18f},  // no row: the last shares stay
      {0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetLevel(electric, c.level);
    Seconds(0.55f);
    EXPECT_NEAR(part->elcdamage, c.damage, 1e-4) << "level " << c.level;
    EXPECT_NEAR(part->elcspeeed, c.speed, 1e-4) << "level " << c.level;
    EXPECT_NEAR(part->elccrit, c.crit, 1e-4) << "level " << c.level;
    EXPECT_NEAR(part->elcmagic, c.magic, 1e-4) << "level " << c.level;
  }
  // On the bench it gives nothing from the next pass on, whatever the level.
  SetLevel(electric, 3);
  Seconds(0.55f);
  t->isDown = true;
  Seconds(0.55f);
  EXPECT_EQ(part->elcdamage, 0);
  EXPECT_EQ(part->elcspeeed, 0);
  EXPECT_EQ(part->elccrit, 0);
  EXPECT_EQ(part->elcmagic, 0);
}

TEST_F(ElectricTest, TheWornItemHandsItsTowerEveryBoardTowersShare) {
  SetLevel(electric, 2);
  ElectricBonus* wearer = MakeElectricTower(80, 1, 10, 50);
  ElectricBonus* other = MakeElectricTower(100, 2, 20, 0);
  MakeElectricTower(1000, 5, 50, 500, /*onBench=*/true);
  TowerDefault* t = wearer->object().GetComponent<TowerDefault>();
  electricbuff* item = MakeItem();  // its first sum comes before the towers' first pass
  Seconds(1.1f);
  // In storage it sums but hands nothing over.
  EXPECT_NEAR(item->totaldamage, 9.6f + 12, 1e-4);
  ExpectElectric(*t, 0, 0, 0, 0);

  item->towerDefault = t;
  Seconds(1);
  ExpectElectric(*t, 21.6f, 0.07f + 0.14f, 1.2f + 2.4f, 6);
  // The wearer's stats grow by the item, yet its own share does not: the sums hold still.
  Seconds(3);
  EXPECT_NEAR(t->damage, 101.6f, 1e-3);
  ExpectElectric(*t, 21.6f, 0.21f, 3.6f, 6);

  // The other tower goes to the bench: from its next pass and the item's next refresh it is out.
  other->towerDefault->isDown = true;
  Seconds(1.6f);
  ExpectElectric(*t, 9.6f, 0.07f, 1.2f, 6);

  // Hidden while its tower is carried, it sums again the moment it is shown.
  item->object().SetActive(false);
  other->towerDefault->isDown = false;
  Seconds(2);
  ExpectElectric(*t, 9.6f, 0.07f, 1.2f, 6);
  item->object().SetActive(true);
  ExpectElectric(*t, 21.6f, 0.21f, 3.6f, 6);

  item->DeleteelecBuff();
  EXPECT_FALSE(item->towerDefault);
  ExpectElectric(*t, 0, 0, 0, 0);
  Seconds(2);
  ExpectElectric(*t, 0, 0, 0, 0);
}

TEST_F(ElectricTest, WithoutElectricTowersTheWearerGetsNothing) {
  scene().CreateObject("Tower")->AddComponent<TowerDefault>();
  TowerDefault* t = FindObject("Tower")->GetComponent<TowerDefault>();
  t->elecdamage = 7;  // left over from before
  electricbuff* item = MakeItem();
  item->towerDefault = t;
  Seconds(1.1f);
  ExpectElectric(*t, 0, 0, 0, 0);
}

TEST_F(ElectricTest, TheBondGivesOneItemAtLevelOneAndTakesItBackAtZero) {
  Object* slot = scene().CreateObject("BuffSlot");
  electric->object().SetPosition({-11, 4, 0});
  auto* giver = electric->object().AddComponent<ElectricAddBuff>();
  giver->elecBuff = engine.templates().Get("items/electric");
  ASSERT_TRUE(giver->elecBuff);
  ElectricBonus* wearer = MakeElectricTower(100, 1, 0, 0);
  Steps(3);
  EXPECT_FALSE(giver->settedelecBuff);

  SetLevel(electric, 1);
  engine.Step();
  ASSERT_TRUE(giver->settedelecBuff);
  Ref<Object> first = giver->settedelecBuff;
  EXPECT_TRUE(giver->isgetBuff);
  EXPECT_EQ(first->parent(), slot);
  EXPECT_EQ(first->position(), (Vec3{-11, 4, 0}));
  SetLevel(electric, 2);
  Steps(3);
  EXPECT_EQ(slot->childCount(), 1u);

  // Worn on a tower when the bond drops to 0: it goes, and so does its bonus.
  TowerDefault* t = wearer->object().GetComponent<TowerDefault>();
  first->GetComponent<electricbuff>()->towerDefault = t;
  Seconds(1.1f);
  EXPECT_GT(t->elecdamage, 0);
  SetLevel(electric, 0);
  Steps(2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(giver->isgetBuff);
  ExpectElectric(*t, 0, 0, 0, 0);

  SetLevel(electric, 1);
  engine.Step();
  ASSERT_TRUE(giver->settedelecBuff);
  EXPECT_NE(giver->settedelecBuff, first);
  EXPECT_EQ(slot->childCount(), 1u);
}

}  // namespace
}  // namespace td::fire_testing
