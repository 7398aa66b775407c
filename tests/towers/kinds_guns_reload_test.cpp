// The guns that reload one round at a time: the Deagle's crits and its refill on a kill, the
// Shotgun's spreads and pellets, the Sniper's choice of target, its execution and its skill round.
#include <cmath>

#include "game/bonds/SniperBonus.h"
#include "game/towers/guns/deagle.h"
#include "game/towers/guns/shotgun.h"
#include "game/towers/guns/sniper.h"
#include "tests/towers/kinds_guns_fixture.h"

namespace td::testing_core {
namespace {

using ReloadTest = GunFixture;

template <class Tower, class Bullet>
GunTower* Armed(GunFixture& f, int rounds) {
  auto* gun = f.MakeGun<Tower>(Vec3{0, 0}, rounds, 0.5f);
  gun->ProjPrefab = f.MakeBullet<Bullet>();
  Object* skill = f.MakeBullet<Bullet>();
  skill->GetComponent<Bullet>()->isSkill = true;
  gun->SkillProj = skill;
  return gun;
}

TEST_F(ReloadTest, EachGunFiresItsMagazineAndItsSkillRoundThenReloadsOneRoundAtATime) {
  struct Case {
    const char* name;
    GunTower* (*make)(GunFixture&, int);
    int rounds;
    std::vector<int> fires;    // frames after the first round
    std::vector<bool> skills;  // which of those rounds are skill rounds
    std::vector<int> reloads;  // frames of the reload sound after the first round
    std::vector<int> bolts;
  } cases[] = {
      // Five rounds and the skill as the sixth, then six rounds back at half a second each.
      {"Deagle", Armed<DeagleTower, DeagleProjectile>, 6, {0, 60, 120, 180, 240, 300, 481},
       {false, false, false, false, false, true, false}, {330, 360, 390, 420, 450, 480}, {}},
      // Four rounds, the extra skill round an interval later, the reload an interval after that.
      {"Sniper", Armed<SniperTower, SniperProjectile>, 4, {0, 60, 120, 180, 240, 421},
       {false, false, false, false, true, false}, {300}, {}},
      // The bolt half an interval after every shot; the third shell is the skill spread.
      {"Shotgun", Armed<ShotgunTower, ShotgunProjectile>, 3, {0, 60, 120, 211},
       {false, false, true, false}, {150, 180, 210}, {30, 90, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.ResetScene();
    engine.audio().ClearPlayed();
    GunTower* gun = c.make(*this, c.rounds);
    if (auto* shotgun = dynamic_cast<ShotgunTower*>(gun)) shotgun->LaShuanSound = SoundRef{"bolt"};
    MakeEnemy(Vec3{2, 0}, 10, 1e6f);
    // Up to half an interval past the last round of interest, so the magazine holds one round less.
    std::vector<Shot> shots = Collect<GunProjectile>(c.fires.back() + 30);
    std::vector<uint64_t> fires = FramesOf("fire");
    ASSERT_GE(fires.size(), c.fires.size());
    const uint64_t first = fires[0];
    auto after = [&](const std::vector<uint64_t>& f, size_t n) {
      std::vector<int> out;
      for (size_t i = 0; i < f.size() && i < n; ++i) out.push_back(static_cast<int>(f[i] - first));
      return out;
    };
    EXPECT_EQ(after(fires, c.fires.size()), c.fires);
    EXPECT_EQ(after(FramesOf("reload"), c.reloads.size() + 1), c.reloads);
    EXPECT_EQ(after(FramesOf("bolt"), c.bolts.size()), c.bolts);
    // Skill rounds by the frame they left on (a Shotgun shot is several pellets).
    for (size_t i = 0; i < c.fires.size(); ++i)
      for (const Shot& s : shots)
        if (s.frame == first + c.fires[i]) {
          EXPECT_EQ(s.isSkill, c.skills[i]) << "round " << i;
        }
    EXPECT_EQ(Rec(gun).CD, c.rounds - 1);
  }
}

TEST_F(ReloadTest, DeagleCritsHitHarderAndItsLastRoundAlwaysCrits) {
  struct Case {
    float critRate, critDamage;
    float normal, skill;
    bool normalCrit;
  } cases[] = {
      // No crit: the plain damage; the skill: 10 x (0.5 + 1.5) = 20, plus its crit damage share.
      {0, 150, 10, 20 + 20 * 1.5f, false},
      // Above 100 % every round crits: 10 x (0.5 + 1.8); the skill's factor uses 180 as well.
      {130, 150, 23, 23 + 23 * 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.critRate);
    engine.ResetScene();
    auto* gun = static_cast<DeagleTower*>(Armed<DeagleTower, DeagleProjectile>(*this, 2));
    gun->adddamagerate = 0.5f;
    Rec(gun).BasicCritRate = c.critRate;
    Rec(gun).BasicCritDamageRate = c.critDamage;
    MakeEnemy(Vec3{2, 0}, 10, 1e6f);
    std::vector<Shot> shots = Collect<DeagleProjectile>(70);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].damage, c.normal);
    EXPECT_EQ(shots[0].iscrit, c.normalCrit);
    EXPECT_FLOAT_EQ(shots[1].damage, c.skill);
    EXPECT_TRUE(shots[1].iscrit);
    EXPECT_EQ(shots[1].damageType, 1);
    EXPECT_EQ(Rec(gun).AttackCount, 1);  // the skill round is not an attack
  }
}

TEST_F(ReloadTest, DeagleRefillsOnlyWhenItsSkillRoundLeavesTheEnemyBelowZero) {
  struct Case {
    bool isSkill;
    float health;
    int cd;  // after the hit, from 0 with 8 rounds to hold
  } cases[] = {{true, 40, 8}, {true, 50, 0}, {false, 40, 0}, {true, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.isSkill << " " << c.health);
    engine.ResetScene();
    engine.audio().ClearPlayed();
    Object* round = MakeBullet<DeagleProjectile>();
    round->GetComponent<DeagleProjectile>()->isSkill = c.isSkill;
    round->GetComponent<DeagleProjectile>()->hitSound = SoundRef{"hit"};
    TowerDefault* rec = Record();
    rec->MAXCD = 8;  // the record makes its magazine size of it
    Object* e = MakeEnemy(Vec3{2, 0}, 10, c.health, 50);
    Frames(1);
    auto* p = ShootAt<DeagleProjectile>(round, e, rec, 100, 2);
    p->iscrit = c.isSkill;
    Frames(2);
    // Physical whatever it carries: 100 against defence 50 (read off the tower: a killed enemy is gone).
    EXPECT_FLOAT_EQ(rec->Totaldamage, 50);
    EXPECT_EQ(rec->CD, c.cd);
    EXPECT_EQ(PlayedCount("hit"), c.isSkill ? 1 : 0);  // only a crit sounds
  }

  // A refill while the reload waits: the reload ends after that wait, with one more sound.
  engine.ResetScene();
  engine.audio().ClearPlayed();
  auto* gun = static_cast<DeagleTower*>(Armed<DeagleTower, DeagleProjectile>(*this, 2));
  MakeEnemy(Vec3{1.5f, 0}, 10, 30);  // a round of 10 and the skill round kill it
  Frames(62);
  ASSERT_TRUE(gun->isReloading);
  Frames(29);
  EXPECT_EQ(Rec(gun).CD, 2);
  EXPECT_FALSE(gun->isReloading);
  EXPECT_EQ(FramesOf("reload").size(), 1u);
}

TEST_F(ReloadTest, ShotgunSpreadsFivePelletsEachWithItsOwnCritAndItsSkillSpreadsMore) {
  auto* gun = static_cast<ShotgunTower*>(Armed<ShotgunTower, ShotgunProjectile>(*this, 100));
  Rec(gun).BasicCritRate = 50;
  Object* e = MakeEnemy(Vec3{3, 0}, 10, 1e6f);
  std::vector<Shot> pellets = Collect<ShotgunProjectile>(60 * 6 + 1);
  ASSERT_EQ(pellets.size(), 35u);
  EXPECT_EQ(Rec(gun).AttackCount, 7);  // once per shot
  bool mixed = false;
  for (size_t shot = 0; shot < 7; ++shot) {
    const Shot* p = &pellets[shot * 5];
    EXPECT_FLOAT_EQ(p[2].rotation, 0);  // the middle pellet flies along the aim
    for (int i = 0; i < 5; ++i) {
      const float off = p[i].rotation > 180 ? p[i].rotation - 360 : p[i].rotation;
      EXPECT_LE(std::fabs(off), 15.f * std::abs(i - 2) + 1e-3f);
      EXPECT_TRUE(i < 2 ? off <= 0 : off >= 0) << i;
      EXPECT_FLOAT_EQ(p[i].damage, p[i].iscrit ? 15 : 10);
      mixed = mixed || p[i].iscrit != p[0].iscrit;
    }
  }
  EXPECT_TRUE(mixed);

  // The skill: SkilldamageRate pellets, rounded up, spread to both sides of the aim.
  for (float count : {7.f, 7.5f}) {
    SCOPED_TRACE(count);
    Rec(gun).SkilldamageRate = count;
    gun->target = e;
    Collect<ShotgunProjectile>(1);
    gun->Skill();
    std::vector<Shot> spread = Collect<ShotgunProjectile>(1);
    const int n = static_cast<int>(std::ceil(count));
    ASSERT_EQ(spread.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const float off = spread[i].rotation > 180 ? spread[i].rotation - 360 : spread[i].rotation;
      const float k = static_cast<float>(i) - (count - 1) / 2;  // the pellet's step from the aim
      EXPECT_LE(std::fabs(off), 8 * std::fabs(k) + 1e-3f) << i;
      EXPECT_TRUE(k < 0 ? off <= 0 : off >= 0) << i;
      EXPECT_TRUE(spread[i].isSkill);
    }
  }
}

TEST_F(ReloadTest, PelletsFlyStraightForAWhileAndOnlySkillPelletsPierceHittingEachEnemyOnce) {
  for (bool skill : {false, true}) {
    SCOPED_TRACE(skill);
    engine.ResetScene();
    Object* tmpl = MakeBullet<ShotgunProjectile>(20);
    tmpl->GetComponent<ShotgunProjectile>()->isSkill = skill;
    TowerDefault* rec = Record();
    rec->attackRange = 5;  // lives 0.15 s: 3 units at 20 a second
    Object* front = MakeEnemy(Vec3{1, 0.5f}, 10, 1000, 50);
    Object* back = MakeEnemy(Vec3{2, 0.5f}, 10, 1000, 50);
    back->AddComponent<CircleCollider>()->radius = 0.2f;  // two shapes, one enemy
    Object* beside = MakeEnemy(Vec3{1.5f, 3}, 10, 1000, 50);
    Frames(1);
    Object* o = Instantiate(*tmpl, Vec3{0, 0.5f}, 0);
    auto* p = o->GetComponent<ShotgunProjectile>();
    p->towerDefault = rec;
    p->damage = 20;
    p->damageType = 2;
    Frames(8);
    EXPECT_EQ(scene().FindObjectsOfType<ShotgunProjectile>().size(), skill ? 1u : 0u);
    Frames(2);
    EXPECT_TRUE(scene().FindObjectsOfType<ShotgunProjectile>().empty());
    // A skill pellet is physical (10 through defence 50); a plain one keeps its magic type.
    EXPECT_FLOAT_EQ(Lost(front), skill ? 10 : 20);
    EXPECT_FLOAT_EQ(Lost(back), skill ? 10 : 0);
    EXPECT_FLOAT_EQ(Lost(beside), 0);
    EXPECT_FLOAT_EQ(rec->TotaldamageShow, skill ? 20 : 20);
  }
}

TEST_F(ReloadTest, SniperAimsAtTheHealthiestEnemyInRangeAndItsBondGrowsWithDistance) {
  auto* gun = static_cast<SniperTower*>(Armed<SniperTower, SniperProjectile>(*this, 10));
  gun->object().AddComponent<SniperBonus>();
  PinBond("Sniper", 3);
  MakeEnemy(Vec3{2, 0}, 1, 300)->name = "Ahead";  // nearest to the end
  MakeEnemy(Vec3{0, 4}, 20, 800)->name = "Healthy";
  MakeEnemy(Vec3{0, -4}, 20, 800)->name = "Tied";  // as healthy, found later
  MakeEnemy(Vec3{7, 0}, 20, 5000)->name = "Far";   // out of range
  std::vector<Shot> shots = Collect<SniperProjectile>(62);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].target, "Healthy");
  // From the second round on the bond has the distance: 4 units x 0.17 at level 3.
  EXPECT_FLOAT_EQ(Rec(gun).SniperDamageAdd, 0.68f);
  EXPECT_FLOAT_EQ(shots[1].damage, 10 * 1.68f);
}

TEST_F(ReloadTest, SniperRoundsExecuteBelowTheThresholdAndTheSkillRoundAddsMaximumHealthAsTrueDamage) {
  struct Case {
    bool isSkill;
    float killRate;
    float damage;
    float total;  // credited to the tower
    bool dies;
  } cases[] = {
      {false, 0.15f, 900, 1000, true},   // 100 left of 1000 is 10 %: the rest goes too
      {false, 0.05f, 900, 900, false},
      {true, 0, 50, 150, false},         // 50 + 1000 x 0.1, through defence 50 untouched
      {false, 0, 50, 40, false},         // plain: half the defence 50 ignored at Bigkiller 0.6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.isSkill << " " << c.killRate << " " << c.damage);
    engine.ResetScene();
    Object* tmpl = MakeBullet<SniperProjectile>();
    tmpl->GetComponent<SniperProjectile>()->isSkill = c.isSkill;
    TowerDefault* rec = Record();
    rec->BigkillerIgnoreRate = 0.6f;
    Object* e = MakeEnemy(Vec3{2, 0}, 10, 1000, c.isSkill || c.killRate == 0 ? 50 : 0);
    Ref<Object> held = e;  // an enemy without death frames is gone as soon as it dies
    Frames(1);
    auto* p = ShootAt<SniperProjectile>(tmpl, e, rec, c.damage, 1);
    p->killRate = c.killRate;
    p->adddamagerate = 0.1f;
    Frames(2);
    EXPECT_FLOAT_EQ(rec->TotaldamageShow, c.total);
    EXPECT_EQ(!held || held->tag() == "Dyingenemy", c.dies);
  }
}

TEST_F(ReloadTest, OneRoundReloadWaitsOnlyWhileTheClockStopAndABanCoincide) {
  for (bool banned : {false, true}) {
    SCOPED_TRACE(banned);
    engine.ResetScene();
    data->isclock = false;
    GunTower* gun = Armed<DeagleTower, DeagleProjectile>(*this, 2);
    MakeEnemy(Vec3{2, 0}, 10, 1e6f);
    Frames(62);  // both rounds out, the reload waiting for its first round
    ASSERT_TRUE(gun->isReloading);
    data->isclock = true;
    Rec(gun).beBan = banned;
    Frames(100);
    EXPECT_EQ(Rec(gun).CD, banned ? 1 : 2);  // the wait under way ends; the next one is held
    // A ban alone holds no reload (and keeps the full magazine from being fired at once).
    data->isclock = false;
    Rec(gun).beBan = true;
    Frames(40);
    EXPECT_EQ(Rec(gun).CD, 2);
    EXPECT_FALSE(gun->isReloading);
  }
}

}  // namespace
}  // namespace td::testing_core
