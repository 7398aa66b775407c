// The tower record: effective stats from base values and contributions, and the wave bookkeeping.
#include "tests/towers/core_fixture.h"

namespace td::testing_core {
namespace {

using StatsTest = CoreFixture;

TEST_F(StatsTest, RecomputeAddsEveryContributionToItsBase) {
  auto* t = MakeTower(Vec3{0, 0});
  TowerDefault& d = *t->GetComponent<TowerDefault>();
  d.BasicattackSpeed = 1;
  d.AddBuffattackSpeed = 20;   // an item
  d.SolarBondspeedAdd = 8;     // SolorSystem bond level 1
  d.elecspeed = 0.5f;          // attacks per second, not a percent
  d.basicdamage = 30;
  d.AddBuffdamage = 4;
  d.SolarBondamageAdd = 2;
  d.elecdamage = 1;
  d.InstrumentDamageAdd = 3;   // 40 in all
  d.basicmagic = 10;
  d.AddBuffmagic = 1;
  d.elecmagic = 2;
  d.BoudMagicAdd = 3;
  d.SolarBondmagicAdd = 4;
  d.InstrumentMagicAdd = 5;    // 25
  d.SkilldamageRate = 150;
  d.BasicCritRate = 90;
  d.AddBuffcrit = 20;
  d.eleccrit = 5;
  d.BigkillerIgnoreCritRate = 15;  // 130: not clamped
  d.BasicCritDamageRate = 150;
  d.AddBuffCritDamageRate = 25;
  d.MAXCD = 6;
  d.GunMaxCDAdd = 2;
  d.BasicattackCDAdd = 1;
  d.BuffattackCDAdd = 1;
  d.GunRelodingAdd = 2;
  d.InstrumentCdAdd = 1;
  d.BuffCanSkillCrit = true;
  engine.Step();

  EXPECT_FLOAT_EQ(d.attackSpeed, 1.78f);
  EXPECT_FLOAT_EQ(d.damage, 40);
  EXPECT_FLOAT_EQ(d.PsySkilldamage, 60);
  EXPECT_FLOAT_EQ(d.magic, 25);
  EXPECT_FLOAT_EQ(d.MagicSkilldamage, 37.5f);
  EXPECT_FLOAT_EQ(d.CritRate, 130);
  EXPECT_FLOAT_EQ(d.CritDamageRate, 175);
  EXPECT_EQ(d.GunMAXCD, 8);
  EXPECT_EQ(d.attackCDAdd, 5);
  EXPECT_TRUE(d.CanSkillCrit);
}

TEST_F(StatsTest, AllPercentContributionsApplyToTheBaseRateOnly) {
  auto* d = MakeTower(Vec3{0, 0})->GetComponent<TowerDefault>();
  d->BasicattackSpeed = 2;
  d->AddBuffattackSpeed = 10;
  d->AddSheepSpeed = 10;
  d->BondSpeedAdd = 10;
  d->SolarBondspeedAdd = 10;
  d->PianoSpeedAdd = 10;
  d->InstrumentAttackSpeedAdd = 50;  // 100 % in all: double, not compounded
  engine.Step();
  EXPECT_FLOAT_EQ(d->attackSpeed, 4);
}

TEST_F(StatsTest, ChangesShowOnlyAtTheNextHalfSecondPass) {
  auto* d = MakeTower(Vec3{0, 0})->GetComponent<TowerDefault>();
  d->AddBuffdamage = 5;
  engine.Step();  // first pass at start
  EXPECT_FLOAT_EQ(d->damage, 15);
  d->AddBuffdamage = 0;  // the item is taken off
  Frames(29);
  EXPECT_FLOAT_EQ(d->damage, 15);
  engine.Step();  // 0.5 s after the first pass
  EXPECT_FLOAT_EQ(d->damage, 10);
}

TEST_F(StatsTest, RecomputeDropsItemsThatAreGone) {
  auto* d = MakeTower(Vec3{0, 0})->GetComponent<TowerDefault>();
  Object* kept = scene().CreateObject("item1");
  Object* gone = scene().CreateObject("item2");
  d->Buff = {kept, gone};
  engine.Step();
  engine.Destroy(gone);
  Frames(30);
  ASSERT_EQ(d->Buff.size(), 1u);
  EXPECT_EQ(d->Buff[0].get(), kept);
}

TEST_F(StatsTest, PreparationClearsAttackCountEveryFrameAndTotalAfterASecond) {
  auto* d = MakeTower(Vec3{0, 0})->GetComponent<TowerDefault>();
  d->Totaldamage = d->TotaldamageShow = 250;
  d->AttackCount = 7;
  data->ispreparing = false;
  engine.Step();
  EXPECT_EQ(d->AttackCount, 7);  // a wave runs: both accumulate

  data->ispreparing = true;
  engine.Step();
  EXPECT_EQ(d->AttackCount, 0);
  d->AttackCount = 3;
  Frames(58);
  EXPECT_EQ(d->AttackCount, 0);
  EXPECT_FLOAT_EQ(d->Totaldamage, 250);
  Frames(2);
  EXPECT_FLOAT_EQ(d->Totaldamage, 0);
  // The panel keeps showing the last wave's total through the phase.
  EXPECT_FLOAT_EQ(d->TotaldamageShow, 250);
  EXPECT_FALSE(d->isUpdateTotaldamage);
}

TEST_F(StatsTest, FindEnmyInRangeCountsStrictlyInsideTheRange) {
  auto* d = MakeTower(Vec3{0, 0}, 3)->GetComponent<TowerDefault>();
  MakeEnemy(Vec3{1, 1}, 10);
  MakeEnemy(Vec3{0, 2.99f, 7}, 10);  // height does not count
  MakeEnemy(Vec3{3, 0}, 10);         // on the boundary: outside
  Object* dying = MakeEnemy(Vec3{1, 0}, 10);
  dying->SetTag("Dyingenemy");
  engine.Step();
  d->FindEnmyInRange();
  EXPECT_EQ(d->EnemynumInRange, 2);
  EXPECT_FLOAT_EQ(d->TimerDamageAdd, 0);  // no Timer bond bonus on this tower: left as it was
}

TEST_F(StatsTest, RecordKeepsEveryFieldInOrderAcrossItsTwoHalves) {
  const FieldTable& f = TowerDefault::StaticFieldTable();
  EXPECT_EQ(f.typeName, "TowerDefault");
  ASSERT_EQ(f.fields.size(), 84u);
  EXPECT_EQ(f.fields.front().name, "towername");
  EXPECT_EQ(f.fields[41].name, "isAutoskill");
  EXPECT_EQ(f.fields[42].name, "Totaldamage");
  EXPECT_EQ(f.fields.back().name, "ControllerRateAdd");

  // A clone carries the values of both halves.
  templates.push_back(Object::CreateDetached("Piece"));
  auto* src = templates.back()->AddComponent<TowerDefault>();
  src->towername = "Brass";
  src->bondname = {"Instrument", "Fire"};
  src->MAXCD = 4;
  src->ControllerRateAdd = 0.25f;
  Object* copy = engine.Instantiate(*templates.back(), Vec3{1, 2});
  auto* d = copy->GetComponent<TowerDefault>();
  EXPECT_EQ(d->towername, "Brass");
  EXPECT_EQ(d->bondname, src->bondname);
  EXPECT_EQ(d->MAXCD, 4);
  EXPECT_FLOAT_EQ(d->ControllerRateAdd, 0.25f);
}

TEST_F(StatsTest, BenchTowerKeepsRecomputing) {
  auto* d = MakeTower(Vec3{0, 0})->GetComponent<TowerDefault>();
  d->isDown = true;
  engine.Step();
  d->SolarBondamageAdd = 8;
  Frames(30);
  EXPECT_FLOAT_EQ(d->damage, 18);
}

}  // namespace
}  // namespace td::testing_core
