// Bond levels turned into tower stats: the value tables, levels without a row, the Gun magazine,
// the enemy-count and attack-count bonuses and the per-frame Sniper distance factor.
#include <gtest/gtest.h>

#include <vector>

#include "game/bonds/SniperBonus.h"
#include "tests/bonds/bonus_fixture.h"

namespace td {
namespace {

using BondBonuses = BonusFixture;

// Pins a bond at a level, gives a tower the matching bonus and reads back the numbers the bonus
// wrote. Pinned bonds have no thresholds, so a level changes only when a test sets it. Most checks
// follow the first frame or a NextPass, since those bonuses rewrite their values about every half
// second; the Sniper factor is checked frame by frame. The first two tests run through tables with
// a fresh engine for each row, and the later ones follow a single bonus through changing
// conditions.
struct ValueCase {
  const char* bonus;
  const char* bond;
  int level;
  const char* field;  // on the tower record, or on the bonus with a leading '.'
  float expected;
};

// One row per written value; other levels of the same table follow the same code path.
const ValueCase kValueCases[] = {
    {"SummonBonus", "Summon", 2, "SummonRate", 0.4f},
    {"SummonBonus", "Summon", 3, ".SummonRateAdd", 0.6f},
    {"BigkillBonus", "Bigkiller", 4, "BigkillerIgnoreRate", 0.7f},
    {"BigkillBonus", "Bigkiller", 2, "BigkillerIgnoreCritRate", 30},
    {"ShootBonus", "Shoot", 0, "ShootBondDamageAdd", 1},  // plain third shots without the bond
    {"ShootBonus", "Shoot", 3, "ShootBondDamageAdd", 4.3f},
    {"ControllerBonus", "Controller", 3, "ControllerTimeAdd", 1.0f},
    {"ControllerBonus", "Controller", 3, "ControllerForceAdd", 1.25f},
    {"ControllerBonus", "Controller", 1, "ControllerRateAdd", 0.3f},
    {"TimerBonus", "Timer", 3, ".BonddamageAdd", 0.1f},
    {"MagicBonus", "Magic", 4, "BoudMagicAdd", 120},
    {"MagicBonus", "Magic", 2, "BoudMagicAdd", 50},
    {"SolorSystemBonus", "SolorSystem", 4, "SolarBondamageAdd", 100},
    {"SolorSystemBonus", "SolorSystem", 2, "SolarBondmagicAdd", 24},
    {"SolorSystemBonus", "SolorSystem", 3, "SolarBondspeedAdd", 25},
    {"SpeedBonus", "SpeedMaster", 3, ".BondSpeedAdd", 2},
    {"InstrumentBonus", "Instrument", 2, "InstrumentDamageAdd", 25},  // no selector: damage
    {"GunBonus", "Gun", 1, "GunDamageAdd", 0.2f},
};

TEST(BondBonusValues, EachLevelWritesItsRowAtTheFirstPass) {
  for (const ValueCase& c : kValueCases) {
    SCOPED_TRACE(std::string(c.bonus) + " level " + std::to_string(c.level) + " " + c.field);
    struct Run : BonusFixture {
      // gtest leaves TestBody pure virtual, so an empty one is needed to use the fixture as a
      // plain local object. Being local to the loop, it gives each row its own engine and tower.
      void TestBody() override {}
    } run;
    run.PinBond(c.bond, c.level);
    Behaviour* bonus = run.MakeTower(c.bonus);
    run.Frames(1);
    // The dot only selects the object to read: ".SummonRateAdd" is looked up as "SummonRateAdd" on
    // the bonus.
    float got = c.field[0] == '.' ? ReadNumberField(*bonus, c.field + 1, -12345) : run.TowerField(c.field);
    EXPECT_NEAR(got, c.expected, 1e-5);
  }
}

TEST(BondBonusValues, ALevelWithoutARowKeepsTheLastValues) {
  // beyond is a level outside the bond's table. Shoot has a row for level 3, so 4 is used, while
  // Magic has one for 4 and needs 5. Massacre is tried below zero instead.
  struct Case { const char* bonus; const char* bond; const char* field; int beyond; };
  const Case cases[] = {{"ShootBonus", "Shoot", "ShootBondDamageAdd", 4},
                        {"SummonBonus", "Summon", "SummonRate", 4},
                        {"MagicBonus", "Magic", "BoudMagicAdd", 5},
                        {"GunBonus", "Gun", "GunDamageAdd", 5},
                        {"MassacreBonus", "Massacre", "MassacreDamageRate", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    struct Run : BonusFixture {
      void TestBody() override {}
    } run;
    Bond* bond = run.PinBond(c.bond, 2);
    run.MakeTower(c.bonus);
    // The Massacre rate grows with the number of enemies, so with none on the field the level 2
    // value would be 0 and the check for a nonzero start would fail.
    if (std::string(c.bonus) == "MassacreBonus") {
      Object* e = run.engine.scene().CreateObject("Enemy");
      e->SetTag("Enemy");
    }
    run.Frames(1);
    float atTwo = run.TowerField(c.field);
    // Without a nonzero start, a bonus that never wrote anything would also pass the comparison
    // below.
    EXPECT_NE(atTwo, 0);
    bond->level = c.beyond;
    run.NextPass();
    EXPECT_EQ(run.TowerField(c.field), atTwo);
  }
}

TEST_F(BondBonuses, GunMagazineIsTruncatedAndDropsBackWithTheLevel) {
  Bond* gun = PinBond("Gun", 3);
  MakeTower("GunBonus");
  tower->MAXCD = 7;
  Frames(1);
  EXPECT_TRUE(tower->isGun);
  EXPECT_EQ(tower->GunMaxCDAdd, 4);  // 7 x 0.6 = 4.2
  EXPECT_EQ(tower->GunRelodingAdd, 6);
  // The bonus writes only the addition; Recompute folds it into the total, 7 + 4 = 11.
  tower->Recompute();
  EXPECT_EQ(tower->GunMAXCD, 11);

  gun->level = 2;
  tower->MAXCD = 10;  // 10 x 0.3 must give 3, not 2
  NextPass();
  EXPECT_EQ(tower->GunMaxCDAdd, 3);
  // Level 1 gives damage only, so the magazine and reload additions left by level 2 must be
  // written back to 0.
  gun->level = 1;
  NextPass();
  EXPECT_EQ(tower->GunMaxCDAdd, 0);
  EXPECT_EQ(tower->GunRelodingAdd, 0);
  EXPECT_FLOAT_EQ(tower->GunDamageAdd, 0.2f);
  gun->level = 4;
  NextPass();
  EXPECT_EQ(tower->GunMaxCDAdd, 10);
  EXPECT_EQ(tower->GunRelodingAdd, 10);
}

TEST_F(BondBonuses, MassacreScalesWithTheEnemiesOnTheField) {
  PinBond("Massacre", 3);
  Behaviour* bonus = MakeTower("MassacreBonus");
  std::vector<Object*> enemies;
  for (int k = 0; k < 20; ++k) {
    enemies.push_back(engine.scene().CreateObject("Enemy"));
    enemies.back()->SetTag("Enemy");
  }
  Frames(1);
  // At level 3 each enemy is worth 0.035: 20 give 0.7, and the 10 left later give 0.35.
  EXPECT_NEAR(tower->MassacreDamageRate, 0.7f, 1e-5);
  EXPECT_EQ(ReadNumberField(*bonus, "i"), 20);
  // Destroyed objects go at the end of the frame, so the recount is read after a whole further
  // pass.
  for (int k = 0; k < 10; ++k) engine.Destroy(enemies[k]);
  NextPass();
  EXPECT_NEAR(tower->MassacreDamageRate, 0.35f, 1e-5);
}

TEST_F(BondBonuses, SpeedMasterGrowsWithAttacksAndStopsAt49) {
  PinBond("SpeedMaster", 2);
  MakeTower("SpeedBonus");
  tower->AttackCount = 10;
  Frames(1);
  EXPECT_FLOAT_EQ(tower->BondSpeedAdd, 10);
  // This pass stores the 49 that must survive when the count goes on to 60.
  tower->AttackCount = 49;
  NextPass();
  EXPECT_FLOAT_EQ(tower->BondSpeedAdd, 49);
  tower->AttackCount = 60;
  NextPass();
  EXPECT_FLOAT_EQ(tower->BondSpeedAdd, 49);  // the last value written below 50 attacks
  // The fixture clears this flag so that attack counts are kept; setting it lets the count fall to
  // 0, and the bonus follows at its next pass.
  gd.ispreparing = true;                     // the next preparation resets the count
  NextPass();
  EXPECT_FLOAT_EQ(tower->BondSpeedAdd, 0);
}

TEST_F(BondBonuses, SniperScalesWithTheTargetDistanceEveryFrame) {
  Bond* sniper = PinBond("Sniper", 3, 3);
  Behaviour* bonus = MakeTower("SniperBonus", {1, 1, 0});
  Object* target = engine.scene().CreateObject("Enemy");
  // The tower stands at (1, 1), so the distance is 6 along x. Counting the depth of 4 would make
  // it about 7.2 and the factor about 1.23.
  target->SetPosition({7, 1, -4});  // depth does not count
  Frames(1);
  EXPECT_EQ(tower->SniperDamageAdd, 0);  // no target handed over yet
  // The cast holds because MakeTower created this behaviour under the name "SniperBonus".
  static_cast<SniperBonus*>(bonus)->target = target;  // what the Sniper tower does
  Frames(1);
  EXPECT_NEAR(tower->SniperDamageAdd, 1.02f, 1e-5);  // 6 x 0.17
  // Now 2 units away along y: 2 x 0.17 = 0.34.
  target->SetPosition({1, 3, 0});
  Frames(1);
  EXPECT_NEAR(tower->SniperDamageAdd, 0.34f, 1e-5);  // the very next frame
  sniper->level = 0;
  Frames(1);
  EXPECT_EQ(tower->SniperDamageAdd, 0);
  // The target goes while the value is 0. Raising the level afterwards would give a nonzero factor
  // if the old target were still used.
  engine.Destroy(target);
  Frames(1);
  sniper->level = 1;
  Frames(1);
  EXPECT_EQ(tower->SniperDamageAdd, 0);  // without a target the value is left alone
}

TEST_F(BondBonuses, MissingBondEntryLeavesTheTowerAlone) {
  MakeTower("ShootBonus");
  // No bond is pinned here. 7 differs from the 1 that Shoot writes at level 0, so treating a
  // missing entry as level 0 would show.
  tower->ShootBondDamageAdd = 7;
  NextPass();
  EXPECT_EQ(tower->ShootBondDamageAdd, 7);
}

}  // namespace
}  // namespace td
