// Wearing items: dragging them onto towers, the values they add and take back, the five-item
// limit, the delete tool, selling a tower with items, the electric item and the attack ramp.
#include "game/bonds/ElectricBonus.h"
#include "game/items/SheepBuff.h"
#include "game/items/elecBuffDrag.h"
#include "tests/items/item_fixture.h"

namespace td {
namespace {

using EquipTest = ItemFixture;

TEST_F(EquipTest, HoverTintsAndDropWearsTheItemInTheTowersRow) {
  Object* tower = Tower({2, 1, 0});
  Object* item = Item("attack_2");
  Steps();
  auto* image = item->GetComponent<Image>();

  // Held over the tower: it is noticed and tinted; slid off again: forgotten and white.
  engine.input().SetPointer(true, Screen(item->position()));
  Steps();
  engine.input().SetPointer(true, Screen(tower->position()));
  Steps(2);
  EXPECT_EQ(Drag(item).Towertransform.get(), tower);
  EXPECT_EQ(image->color, ItemDragBase::kHoverTint);
  engine.input().SetPointer(true, Screen({-3, -3, 0}));
  Steps(2);
  EXPECT_FALSE(Drag(item).Towertransform);
  EXPECT_EQ(image->color, ItemDragBase::kPlainTint);

  // Dropped on it: worn, in front of the tower at the row's first place, at 0.4 scale.
  engine.input().SetPointer(true, Screen(tower->position()));
  Steps();
  engine.input().SetPointer(false, Screen(tower->position()));
  Steps(2);
  EXPECT_TRUE(Drag(item).isSetbuff);
  EXPECT_EQ(item->parent(), wornCanvas);
  EXPECT_FLOAT_EQ(item->lossyScale().x, 0.4f);
  EXPECT_EQ(image->color, ItemDragBase::kPlainTint);
  Vec3 p = item->position();
  EXPECT_NEAR(p.x, 2 - 0.75f, 1e-4);
  EXPECT_NEAR(p.y, 1 + 0.5f, 1e-4);
  EXPECT_NEAR(p.z, -5, 1e-4);
  ASSERT_EQ(Stats(tower).Buff.size(), 1u);
  EXPECT_FLOAT_EQ(Stats(tower).AddBuffdamage, 20);
  Steps(31);  // the next recompute folds it in
  EXPECT_FLOAT_EQ(Stats(tower).damage, 20);
}

TEST_F(EquipTest, ADropBesideAnyTowerReturnsTheItem) {
  Tower({2, 1, 0});
  Object* item = Item("speed_1");
  Steps();
  Vec3 home = item->position();
  DragTo(home, {-3, -3, 0});
  EXPECT_FALSE(Drag(item).isSetbuff);
  EXPECT_EQ(item->parent(), slot);
  EXPECT_EQ(item->position(), home);
}

TEST_F(EquipTest, TheSixthItemGoesBackAndTheTowerKeepsFive) {
  Object* tower = Tower({2, 1, 0});
  const char* names[] = {"attack_1", "magic_1", "speed_1", "crit_1", "energy_1", "critdamage_1"};
  std::vector<Object*> items;
  for (const char* n : names) items.push_back(Item(n));
  Steps();
  for (int i = 0; i < 5; ++i) Equip(items[i], tower);
  ASSERT_EQ(Stats(tower).Buff.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    Vec3 p = items[i]->position();
    EXPECT_NEAR(p.x, 2 - 0.75f + 0.4f * i, 1e-4) << names[i];
  }

  Object* sixth = items[5];
  Vec3 home = sixth->position();
  Equip(sixth, tower);
  EXPECT_FALSE(Drag(sixth).isSetbuff);
  EXPECT_EQ(sixth->position(), home);
  EXPECT_EQ(Stats(tower).Buff.size(), 5u);
  EXPECT_FLOAT_EQ(Stats(tower).AddBuffCritDamageRate, 0);
}

// Records a tower's item terms as its last word, after its drag handler has handed the items back.
struct ItemTermsAtDestruction : Behaviour {
  TowerDefault* stats = nullptr;
  float* damage = nullptr;
  float* magic = nullptr;
  int* energy = nullptr;
  bool* skillCrit = nullptr;
  void OnDestroy() override {
    *damage = stats->AddBuffdamage;
    *magic = stats->AddBuffmagic;
    *energy = stats->BuffattackCDAdd;
    *skillCrit = stats->BuffCanSkillCrit;
  }
};

TEST_F(EquipTest, SellingATowerReturnsItsItemsWithTheirValuesTakenBack) {
  Object* tower = Tower({2, 1, 0});
  Object* items[] = {Item("attack_3"), Item("skillcrit_1"), Item("skillcrit_2")};
  Steps();
  for (Object* item : items) Equip(item, tower);
  EXPECT_TRUE(Stats(tower).BuffCanSkillCrit);
  EXPECT_FLOAT_EQ(Stats(tower).AddBuffdamage, 30);
  EXPECT_FLOAT_EQ(Stats(tower).AddBuffcrit, 10);

  float damage = -1, magic = -1;
  int energy = -1;
  bool skillCrit = true;
  auto* probe = tower->AddComponent<ItemTermsAtDestruction>();
  probe->stats = &Stats(tower);
  probe->damage = &damage;
  probe->magic = &magic;
  probe->energy = &energy;
  probe->skillCrit = &skillCrit;
  engine.Destroy(tower);
  Steps(2);

  EXPECT_FLOAT_EQ(damage, 0);
  EXPECT_FLOAT_EQ(magic, 0);
  EXPECT_EQ(energy, 0);
  EXPECT_FALSE(skillCrit);
  for (Object* item : items) {
    EXPECT_EQ(item->parent(), slot);
    EXPECT_FLOAT_EQ(item->lossyScale().x, 1);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_FALSE(Drag(item).isSetbuff);
  }
  // Back in the bar they can be worn again, adding their values once.
  Object* other = Tower({-2, 1, 0});
  Steps();
  Equip(items[0], other);
  EXPECT_FLOAT_EQ(Stats(other).AddBuffdamage, 30);
}

TEST_F(EquipTest, TheDeleteToolClearsATowerOnlyWhilePreparing) {
  for (bool preparing : {true, false}) {
    SCOPED_TRACE(preparing ? "preparing" : "wave running");
    Object* tower = Tower({2 - 4.f * preparing, 1, 0});
    Object* a = Item("skillcrit_1");
    Object* b = Item("skillcrit_3");
    Steps();
    Equip(a, tower);
    Equip(b, tower);
    ASSERT_TRUE(Stats(tower).BuffCanSkillCrit);

    gd.ispreparing = preparing;
    Vec3 home = deleteTool->position();
    DragTo(home, tower->position());
    EXPECT_EQ(deleteTool->parent(), slot);
    EXPECT_EQ(deleteTool->position(), home);
    if (preparing) {
      EXPECT_TRUE(Stats(tower).Buff.empty());
      EXPECT_TRUE(Stats(tower).specialBuffs.empty());
      EXPECT_FALSE(Stats(tower).BuffCanSkillCrit);
      EXPECT_FLOAT_EQ(Stats(tower).AddBuffcrit, 0);
      EXPECT_FLOAT_EQ(Stats(tower).AddBuffCritDamageRate, 0);
      EXPECT_EQ(a->parent(), slot);
      EXPECT_EQ(b->parent(), slot);
    } else {
      EXPECT_EQ(Stats(tower).Buff.size(), 2u);
      EXPECT_TRUE(Drag(a).isSetbuff);
    }
    gd.ispreparing = true;
  }
}

TEST_F(EquipTest, SpecialItemsJoinTheTowersHitEffects) {
  Object* tower = Tower({2, 1, 0});
  Object* stun = Item("stun_1");
  Object* plain = Item("magic_1");
  Steps();
  Equip(stun, tower);
  Equip(plain, tower);
  ASSERT_EQ(Stats(tower).specialBuffs.size(), 1u);
  EXPECT_EQ(Stats(tower).specialBuffs[0].get(), stun);
  EXPECT_EQ(Stats(tower).Buff.size(), 2u);
}

TEST_F(EquipTest, TheElectricItemFitsOnlyElectricTowers) {
  Object* plain = Tower({2, 1, 0});
  Object* electric = Tower({-2, 1, 0});
  electric->AddComponent<ElectricBonus>();
  Object* item = Item("electric");
  Steps();
  auto* image = item->GetComponent<Image>();
  Vec3 home = item->position();

  engine.input().SetPointer(true, Screen(home));
  Steps();
  engine.input().SetPointer(true, Screen(plain->position()));
  Steps(2);
  EXPECT_EQ(image->color, ItemDragBase::kPlainTint);
  engine.input().SetPointer(false, Screen(plain->position()));
  Steps(2);
  EXPECT_FALSE(Drag(item).isSetbuff);
  EXPECT_EQ(item->position(), home);
  EXPECT_TRUE(Stats(plain).Buff.empty());

  Equip(item, electric);
  auto* elec = item->GetComponent<electricbuff>();
  ASSERT_TRUE(Drag(item).isSetbuff);
  EXPECT_EQ(elec->towerDefault.get(), &Stats(electric));
  // Nothing of the item's own values is added: they come from the bond.
  EXPECT_FALSE(item->GetComponent<Buff>()->buffDrag);

  Stats(electric).elecdamage = 7;  // as if the refresh had handed over a share
  DragTo(deleteTool->position(), electric->position());
  EXPECT_FALSE(Drag(item).isSetbuff);
  EXPECT_FALSE(elec->towerDefault);
  EXPECT_FLOAT_EQ(Stats(electric).elecdamage, 0);
  EXPECT_EQ(item->parent(), slot);
}

// The Electric bond takes its item back by destroying it, also from the tower wearing it.
TEST_F(EquipTest, AWornElectricItemTakenByTheBondLeavesTheTowerClean) {
  Object* electric = Tower({-2, 1, 0});
  electric->AddComponent<ElectricBonus>();
  Object* item = Item("electric");
  Steps();
  Equip(item, electric);
  ASSERT_TRUE(Drag(item).isSetbuff);
  Stats(electric).elecdamage = 7;
  Stats(electric).elecspeed = 0.5f;
  engine.Destroy(item);
  Steps(40);  // the tower tidies its item list at its next recompute, every half second
  EXPECT_TRUE(Stats(electric).Buff.empty());
  EXPECT_FLOAT_EQ(Stats(electric).elecdamage, 0);
  EXPECT_FLOAT_EQ(Stats(electric).elecspeed, 0);
}

TEST_F(EquipTest, TheRampFollowsTheWavesAttacksUpToTheHundredth) {
  Object* tower = Tower({2, 1, 0});
  Object* ramp = Item("ramp_1");
  Steps();
  Equip(ramp, tower);
  ASSERT_EQ(Stats(tower).sheepnum, 1);

  gd.ispreparing = false;
  const struct {
    int attacks;
    float ramp;
  } steps[] = {{40, 40}, {100, 100}, {150, 100}, {180, 100}};
  for (const auto& s : steps) {
    Stats(tower).AttackCount = s.attacks;
    Steps();
    EXPECT_FLOAT_EQ(Stats(tower).AddSheepSpeed, s.ramp) << s.attacks << " attacks";
  }
  Steps(30);
  EXPECT_FLOAT_EQ(Stats(tower).attackSpeed, 2);  // base 1 plus 100 %

  // A new preparation phase starts the ramp again.
  gd.ispreparing = true;
  Steps();
  EXPECT_FLOAT_EQ(Stats(tower).AddSheepSpeed, 0);

  // Taken off, the tower loses the ramp however it attacks on.
  gd.ispreparing = false;
  Stats(tower).AttackCount = 30;
  Steps();
  ASSERT_FLOAT_EQ(Stats(tower).AddSheepSpeed, 30);
  gd.ispreparing = true;
  DragTo(deleteTool->position(), tower->position());
  gd.ispreparing = false;
  Stats(tower).AttackCount = 50;
  Steps();
  EXPECT_FLOAT_EQ(Stats(tower).AddSheepSpeed, 0);
  EXPECT_EQ(Stats(tower).sheepnum, 0);
}

}  // namespace
}  // namespace td
