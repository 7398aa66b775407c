// Neptune and Saturn: Neptune's tide waits for the player's tap and grows with the Timer bond;
// Saturn's full bar opens a window of ring waves. Both waves pierce every enemy on their line.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/data/templates.h"
#include "game/bonds/StatBonuses.h"
#include "game/towers/planets/neptune.h"
#include "game/towers/planets/saturn.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

template <class W>
std::vector<W*> Live(Scene& s) {
  std::vector<W*> out;
  for (auto* w : s.FindObjectsOfType<W>())
    if (!w->object().pendingDestroy()) out.push_back(w);
  return out;
}

// ---- Neptune -----------------------------------------------------------------------------------

struct NeptuneTest : KindsFixture {
  NeptuneTower* tower = nullptr;
  TowerDefault* rec = nullptr;

  // Magic skill damage 100; the bar is full after two shots at four shots a second.
  void Build(bool shots = true) {
    tower = MakeTower<NeptuneTower>({0, 0, 0}, 5);
    tower->object().AddComponent<SpriteRenderer>();
    if (shots) tower->ProjPrefab = MakeBullet<NeptuneProjectile>();
    tower->SkillProj = engine.templates().Get("projectiles/neptune_skill");
    rec = tower->GetComponent<TowerDefault>();
    rec->basicmagic = 100;
    rec->SkilldamageRate = 100;
    rec->MAXCD = 2;
    rec->BasicattackSpeed = 4;
  }
  std::vector<NeptuneSkill*> Tides() { return Live<NeptuneSkill>(scene()); }
};

TEST_F(NeptuneTest, TheTideGrowsWithTheTimerBondAndHurtsEveryEnemyOnItsLine) {
  Build(false);
  // No bond entry: the share per enemy stays as set.
  tower->object().AddComponent<TimerBonus>()->BonddamageAdd = 0.06f;
  std::vector<Object*> line;
  for (int i = 0; i < 5; ++i) line.push_back(MakeEnemy({1.f + 0.8f * float(i), 0, 0}, 10.f - float(i)));
  Object* outside = MakeEnemy({0, -6, 0}, 1);  // out of range: not counted, not on the line
  Frames(1 + 15 * 2);
  ASSERT_TRUE(rec->SkillReady);
  engine.audio().ClearPlayed();
  TapAt({0, 0, 0});
  ASSERT_EQ(Tides().size(), 1u);
  NeptuneSkill* tide = Tides()[0];
  EXPECT_FLOAT_EQ(rec->TimerDamageAdd, 0.3f);
  EXPECT_FLOAT_EQ(tide->damage, 130);
  EXPECT_EQ(tide->damageType, 2);
  EXPECT_FLOAT_EQ(tide->Destroytime, 0.5f);
  EXPECT_EQ(tide->target.get(), line[4]);  // the one with the least path left
  EXPECT_EQ(PlayedCount("sfx_neptune_skill"), 1);
  EXPECT_EQ(rec->CD, 0);
  EXPECT_FALSE(rec->SkillReady);
  // It runs twice its lifetime base: 10 units at speed 10, through all five, then it is gone.
  Frames(40);
  EXPECT_EQ(Tides().size(), 1u);
  Frames(30);
  EXPECT_TRUE(Tides().empty());
  for (Object* e : line) EXPECT_FLOAT_EQ(Lost(e), 130);
  EXPECT_FLOAT_EQ(Lost(outside), 0);
  EXPECT_FLOAT_EQ(rec->TotaldamageShow, 650);
}

TEST_F(NeptuneTest, ATapCountsOnlyWhenChargedAndAReadySkillPulsesAndWaits) {
  Build();
  MakeEnemy({2, 0, 0}, 10);
  Frames(1);
  TapAt({0, 0, 0});  // not charged yet: nothing asked
  EXPECT_FALSE(tower->CanPlaySkill);
  Frames(60);
  ASSERT_TRUE(rec->SkillReady);
  float lowest = 1;
  const int shots = rec->AttackCount;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, tower->towerRenderer->color.a);
  }
  EXPECT_LT(lowest, 0.6f);   // it pulses while it waits
  EXPECT_EQ(rec->CD, 2);     // never spent without a tap
  EXPECT_GE(rec->AttackCount - shots, 3);  // and keeps shooting
  EXPECT_TRUE(Tides().empty());
  // A tap while the clock stands is kept and served once it moves again.
  data->isclock = true;
  TapAt({0, 0, 0});
  EXPECT_TRUE(Tides().empty());
  data->isclock = false;
  Frames(1);
  EXPECT_EQ(Tides().size(), 1u);
  EXPECT_FLOAT_EQ(tower->towerRenderer->color.a, 1);
}

TEST_F(NeptuneTest, ATideWithoutACourseRemovesItselfButAPauseDoesNotEndIt) {
  Object* tmpl = engine.templates().Get("projectiles/neptune_skill");
  Instantiate(*tmpl, {1, 1, 0}, 0)->GetComponent<NeptuneSkill>()->Destroytime = 5;  // no target: no direction
  Object* moving = Instantiate(*tmpl, {-3, 0, 0}, 0);
  moving->GetComponent<NeptuneSkill>()->Destroytime = 5;
  moving->GetComponent<NeptuneSkill>()->SetTarget(MakeEnemy({-3, 4, 0}, 10));
  Frames(1);
  ASSERT_EQ(Tides().size(), 2u);
  Frames(1);  // the one without a course has not moved since its first frame
  ASSERT_EQ(Tides().size(), 1u);
  EXPECT_EQ(&Tides()[0]->object(), moving);
  engine.clock().SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(Tides().size(), 1u);
  engine.clock().SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(Tides().size(), 1u);
}

// ---- Saturn ------------------------------------------------------------------------------------

struct SaturnTest : KindsFixture {
  SaturnTower* tower = nullptr;
  TowerDefault* rec = nullptr;

  void Build() {
    tower = MakeTower<SaturnTower>({0, 0, 0}, 4);
    tower->ProjPrefab = MakeBullet<SaturnProjectile>(1);
    tower->skillPrefab = engine.templates().Get("projectiles/saturn_skill");
    tower->hitSound = SoundRef{"ringout"};
    rec = tower->GetComponent<TowerDefault>();
    rec->basicmagic = 100;
    rec->SkilldamageRate = 100;
  }
  std::vector<SaturnSkill*> Rings() { return Live<SaturnSkill>(scene()); }
};

TEST_F(SaturnTest, AFullBarOpensAFiveSecondWindowOfWavesEachCountedAsAnAttack) {
  Build();
  rec->MAXCD = 2;
  rec->BasicattackSpeed = 2;
  MakeEnemy({0, 3, 0}, 10, 1e9f);
  Frames(1 + 30 * 2);  // two charging shots; the third step opens the window
  ASSERT_TRUE(tower->isSkill);
  EXPECT_EQ(PlayedCount("ringout"), 1);
  Frames(60 * 5 - 2);
  EXPECT_TRUE(tower->isSkill);
  Frames(4);
  EXPECT_FALSE(tower->isSkill);
  EXPECT_LT(rec->CD, rec->MAXCD);  // emptied when the window closed
  const int waves = PlayedCount("ringout");
  EXPECT_GE(waves, 10);
  EXPECT_LE(waves, 11);
  EXPECT_GE(rec->AttackCount, 2 + waves);  // the two charging shots, then every wave
}

// The window is five seconds of game time: half as many frames at double speed, and a pause in
// the middle holds it.
TEST_F(SaturnTest, TheWindowKeepsGameTimeAtDoubleSpeedAndThroughAPause) {
  struct Case {
    float scale;
    int pausedFrames;
  } cases[] = {{2, 0}, {1, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.scale << ", paused " << c.pausedFrames);
    engine.ResetScene();
    engine.clock().SetTimeScale(1);
    Build();
    rec->MAXCD = 2;
    rec->BasicattackSpeed = 2;
    MakeEnemy({0, 3, 0}, 10, 1e9f);
    Frames(1 + 30 * 2);
    ASSERT_TRUE(tower->isSkill);
    if (c.pausedFrames) {
      engine.clock().SetTimeScale(0);
      Frames(c.pausedFrames);
      EXPECT_TRUE(tower->isSkill);
    }
    engine.clock().SetTimeScale(c.scale);
    const int frames = static_cast<int>(60 * 5 / c.scale);
    Frames(frames - 4);
    EXPECT_TRUE(tower->isSkill);
    Frames(8);
    EXPECT_FALSE(tower->isSkill);
  }
  engine.clock().SetTimeScale(1);
}

TEST_F(SaturnTest, ShotsArePhysicalAndBothShotsAndWavesGainTheMassacreShare) {
  struct Case {
    bool bonus;
    float shot, wave;  // damage 50 (crit off), magic skill damage 100, Massacre rate 0.2
  } cases[] = {{true, 60, 120}, {false, 50, 100}};
  for (const Case& c : cases) {
    engine.ResetScene();
    Build();
    if (c.bonus) tower->object().AddComponent<MassacreBonus>();
    rec->basicdamage = 50;
    rec->MassacreDamageRate = 0.2f;
    MakeEnemy({0, 3, 0}, 10);
    Frames(1);
    ASSERT_EQ(Projectiles().size(), 1u);
    EXPECT_FLOAT_EQ(Projectiles()[0]->damage, c.shot) << c.bonus;
    EXPECT_EQ(Projectiles()[0]->damageType, 1);
    tower->Skill();
    ASSERT_EQ(Rings().size(), 1u);
    EXPECT_FLOAT_EQ(Rings()[0]->damage, c.wave) << c.bonus;
    EXPECT_EQ(Rings()[0]->damageType, 2);
  }
}

TEST_F(SaturnTest, TheRingWavePiercesItsLineSoundingAtEachEnemyAndNeedsATarget) {
  Object* tmpl = engine.templates().Get("projectiles/saturn_skill");
  Object* aimed = MakeEnemy({2, 0, 0}, 10);
  Object* beyond = MakeEnemy({3.2f, 0, 0}, 20);
  Object* past = MakeEnemy({5.5f, 0, 0}, 30);  // beyond its 4 units
  TowerDefault* rec2 = Record();
  Object* w = Instantiate(*tmpl, {0, 0, 0}, 0);
  auto* ring = w->GetComponent<SaturnSkill>();
  ring->towerDefault = rec2;
  ring->Destroytime = 0.4f;
  ring->damage = 40;
  ring->SetTarget(aimed);
  ring->SetTarget(past);  // only the first target counts
  Instantiate(*tmpl, {0, -3, 0}, 0);  // no target: gone on its first frame
  engine.audio().ClearPlayed();
  Frames(1);
  ASSERT_EQ(Rings().size(), 1u);
  EXPECT_EQ(Rings()[0], ring);
  Frames(40);
  EXPECT_TRUE(Rings().empty());
  EXPECT_FLOAT_EQ(Lost(aimed), 40);
  EXPECT_FLOAT_EQ(Lost(beyond), 40);
  EXPECT_FLOAT_EQ(Lost(past), 0);
  EXPECT_FLOAT_EQ(rec2->TotaldamageShow, 80);
  EXPECT_EQ(PlayedCount("sfx_saturn_hit"), 2);
}

// The shipped pieces carry the bonuses of their bonds and say their skill in the shop's language.
TEST_F(KindsFixture, NeptuneAndSaturnTemplatesCarryTheirBondBonuses) {
  Object* neptune = engine.templates().Get("towers/neptune_3");
  Object* saturn = engine.templates().Get("towers/saturn_2");
  ASSERT_TRUE(neptune && saturn);
  EXPECT_TRUE(neptune->GetComponent<SolorSystemBonus>() && neptune->GetComponent<TimerBonus>() &&
              neptune->GetComponent<MagicBonus>());
  EXPECT_TRUE(saturn->GetComponent<SolorSystemBonus>() && saturn->GetComponent<MassacreBonus>());
  EXPECT_FALSE(neptune->GetComponent<TowerDefault>()->isAutoskill);
  EXPECT_EQ(neptune->GetComponent<TowerDefault>()->sellmoney, 34);
  EXPECT_EQ(saturn->GetComponent<TowerDefault>()->sellmoney, 8);
}

}  // namespace
}  // namespace td::testing_core
