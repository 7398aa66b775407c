// The gun cycle every gun shares and the three plain magazine guns: rounds and reloads, the target
// chosen afresh for every round, the Gun and Shoot bonds, the grenade's burst, the MaGun's rising
// cadence and intake, bullets at double speed, and the clock stop.
#include "engine/data/loader.h"
#include "game/bonds/StatBonuses.h"
#include "game/towers/guns/deagle.h"
#include "game/towers/guns/grenade.h"
#include "game/towers/guns/magicgun.h"
#include "game/towers/guns/magun.h"
#include "game/towers/guns/rifle.h"
#include "game/towers/guns/shotgun.h"
#include "game/towers/guns/sniper.h"
#include "tests/towers/kinds_guns_fixture.h"

namespace td::testing_core {
namespace {

using MagazineTest = GunFixture;

TEST_F(MagazineTest, RoundsEmptyTheMagazineThenAReloadScaledByItsSpeedFillsIt) {
  struct Case {
    int rounds;
    int reloadSpeed;  // attackCDAdd
    float reload;     // Reloadingtime
    std::vector<int> gaps;  // frames between one round and the next
  } cases[] = {
      {3, 10, 4, {60, 60, 241, 60, 60}},  // 4 s of reload, then the frame step starts firing again
      {3, 20, 4, {60, 60, 121, 60, 60}},  // twice the speed: half the time
      {1, 10, 2, {121, 121, 121}},        // a magazine of one round reloads after every round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rounds << " rounds at speed " << c.reloadSpeed);
    engine.ResetScene();
    engine.audio().ClearPlayed();
    auto* gun = MakeGun<RifleTower>(Vec3{0, 0}, c.rounds, c.reload);
    gun->SkillProj = MakeBullet<RifleProjectile>();
    Rec(gun).BasicattackCDAdd = c.reloadSpeed;
    MakeEnemy(Vec3{3, 0}, 10, 1e6f);
    const int reloadFrames = static_cast<int>(c.reload * 10 / c.reloadSpeed * 60);
    struct Seen {
      int cd;
      bool reloading;
      size_t fired;
    };
    std::vector<Seen> seen;
    for (int f = 0; f < 720; ++f) {
      Frames(1);
      seen.push_back({Rec(gun).CD, gun->isReloading, FramesOf("fire").size()});
    }
    std::vector<uint64_t> fires = FramesOf("fire"), reloads = FramesOf("reload");
    ASSERT_GE(fires.size(), c.gaps.size() + 1);
    fires.resize(c.gaps.size() + 1);
    EXPECT_EQ(Gaps(fires), c.gaps);
    // The reload comes with the round that empties the magazine, never before.
    ASSERT_GE(reloads.size(), 2u);
    EXPECT_EQ(reloads[0], fires[c.rounds - 1]);
    EXPECT_EQ(reloads[1], fires[2 * c.rounds - 1]);
    size_t start = 0;
    while (start < seen.size() && !seen[start].reloading) ++start;
    ASSERT_LT(start + reloadFrames, seen.size());
    EXPECT_EQ(seen[start].fired, static_cast<size_t>(c.rounds));
    EXPECT_EQ(seen[start].cd, 0);
    EXPECT_TRUE(seen[start + reloadFrames - 1].reloading);
    EXPECT_EQ(seen[start + reloadFrames - 1].cd, 0);
    EXPECT_FALSE(seen[start + reloadFrames].reloading);
    EXPECT_EQ(seen[start + reloadFrames].cd, c.rounds);
  }
}

TEST_F(MagazineTest, ATargetDyingMidBurstHandsTheRestOfTheMagazineToTheNextEnemy) {
  auto* gun = MakeGun<RifleTower>(Vec3{0, 0}, 4);
  gun->SkillProj = MakeBullet<RifleProjectile>();
  Object* first = MakeEnemy(Vec3{2, 0}, 5, 10);  // nearest to the end; one round kills it
  first->name = "First";
  Object* next = MakeEnemy(Vec3{2, 1}, 8, 1e6f);
  next->name = "Next";
  std::vector<Shot> shots = Collect<RifleProjectile>(200);
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots[0].target, "First");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(shots[i].target, "Next") << i;
  EXPECT_FLOAT_EQ(Lost(next), 30);
  EXPECT_EQ(FramesOf("reload").size(), 1u);  // the fourth round still emptied the magazine
  EXPECT_EQ(FramesOf("reload")[0], shots[3].frame);
}

TEST_F(MagazineTest, GunBondEnlargesTheMagazineFromTheFirstReloadAndRaisesEveryRound) {
  struct Case {
    int level;
    int refilled;  // MAXCD 7 plus the bond's rounds, truncated
    float damage;
  } cases[] = {{1, 7, 12}, {2, 9, 13}, {3, 11, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine.ResetScene();
    engine.audio().ClearPlayed();
    PinBond("Gun", c.level);
    auto* gun = MakeGun<RifleTower>(Vec3{0, 0}, 7);
    gun->SkillProj = MakeBullet<RifleProjectile>();
    gun->object().AddComponent<GunBonus>();
    MakeEnemy(Vec3{3, 0}, 10, 1e6f);
    std::vector<Shot> shots = Collect<RifleProjectile>(60 * 22);
    EXPECT_TRUE(Rec(gun).isGun);
    std::vector<uint64_t> reloads = FramesOf("reload");
    ASSERT_GE(reloads.size(), 2u);
    auto roundsUpTo = [&](uint64_t frame) {
      return std::count_if(shots.begin(), shots.end(), [&](const Shot& s) { return s.frame <= frame; });
    };
    // The first magazine was loaded before the bond's first pass.
    EXPECT_EQ(roundsUpTo(reloads[0]), 7);
    EXPECT_EQ(roundsUpTo(reloads[1]) - roundsUpTo(reloads[0]), c.refilled);
    for (const Shot& s : shots) EXPECT_FLOAT_EQ(s.damage, c.damage);
  }
}

TEST_F(MagazineTest, ShootBondMultipliesTheThirdSixthAndNinthRoundOfAWave) {
  auto* gun = MakeGun<RifleTower>(Vec3{0, 0}, 9, 5);
  gun->SkillProj = MakeBullet<RifleProjectile>();
  Rec(gun).ShootBondDamageAdd = 3;
  MakeEnemy(Vec3{3, 0}, 10, 1e6f);
  std::vector<Shot> shots = Collect<RifleProjectile>(60 * 9);
  std::vector<float> damages;
  for (const Shot& s : shots) damages.push_back(s.damage);
  EXPECT_EQ(damages, (std::vector<float>{10, 10, 30, 10, 10, 30, 10, 10, 30}));
  for (const Shot& s : shots) EXPECT_EQ(s.damageType, 1);
  EXPECT_EQ(Rec(gun).AttackCount, 9);
}

TEST_F(MagazineTest, GrenadeShellBurstsOnEveryLivingEnemyWithinItsRadiusOnlyWhenItArrives) {
  templates.push_back(Object::CreateDetached("Boom"));
  Object* boom = templates.back().get();
  Object* shell = MakeBullet<grenadeProjectile>();
  auto* proto = shell->GetComponent<grenadeProjectile>();
  proto->radius = 1;
  proto->grenadaBom = boom;
  proto->hitSound = SoundRef{"burst"};
  TowerDefault* rec = Record();
  Object* target = MakeEnemy(Vec3{2, 0}, 10);
  Object* near = MakeEnemy(Vec3{2.9f, 0}, 10);  // its shape lies within the radius
  Object* far = MakeEnemy(Vec3{3.5f, 0}, 10);
  Object* dying = MakeEnemy(Vec3{2, -0.6f}, 10);
  dying->SetTag("Dyingenemy");
  Frames(1);
  ShootAt<grenadeProjectile>(shell, target, rec, 50, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(Lost(target), 50);
  EXPECT_FLOAT_EQ(Lost(near), 50);
  EXPECT_FLOAT_EQ(Lost(far), 0);
  EXPECT_FLOAT_EQ(Lost(dying), 0);
  EXPECT_FLOAT_EQ(rec->TotaldamageShow, 100);
  EXPECT_EQ(CountNamed("Boom(Clone)"), 1);
  EXPECT_EQ(PlayedCount("burst"), 1);

  // A shell whose target is gone before it lands vanishes without a burst.
  auto* late = ShootAt<grenadeProjectile>(shell, far, rec, 50, 1);
  late->object().SetPosition(Vec3{0, 0});
  Destroy(far);
  Frames(3);
  EXPECT_TRUE(scene().FindObjectsOfType<grenadeProjectile>().empty());
  EXPECT_FLOAT_EQ(Lost(near), 50);
  EXPECT_EQ(PlayedCount("burst"), 1);
}

TEST_F(MagazineTest, AtDoubleSpeedBulletsKeepTheirRealPaceAndShellsTheirGamePace) {
  for (int speed : {1, 2}) {
    SCOPED_TRACE(speed);
    engine.ResetScene();
    data->gamespeed = speed;
    engine.clock().SetTimeScale(static_cast<float>(speed));
    Object* target = MakeEnemy(Vec3{100, 0}, 10);
    Object* bullet = Instantiate(*MakeBullet<RifleProjectile>(10), Vec3{0, 0}, 0);
    Object* shell = Instantiate(*MakeBullet<grenadeProjectile>(10), Vec3{0, 1}, 0);
    bullet->GetComponent<RifleProjectile>()->SetTarget(target);
    shell->GetComponent<grenadeProjectile>()->SetTarget(target);
    Frames(30);
    EXPECT_NEAR(bullet->position().x, 5, 0.05);
    EXPECT_NEAR(shell->position().x, 5 * speed, 0.1);
  }
  engine.clock().SetTimeScale(1);
}

TEST_F(MagazineTest, MaGunCadenceRisesWithEveryRoundAndFallsBackWhenItReloads) {
  auto* gun = MakeGun<MaGunTower>(Vec3{0, 0}, 4, 2);
  gun->ProjPrefab = MakeBullet<MaGunProjectile>();
  gun->Onetimeaddspeed = 0.5f;
  MakeEnemy(Vec3{3, 0}, 10, 1e6f);
  std::vector<float> ramp;
  size_t fired = 0;
  for (int f = 0; f < 300 && fired < 4; ++f) {
    Frames(1);
    if (FramesOf("fire").size() == fired) continue;
    fired = FramesOf("fire").size();
    ramp.push_back(Rec(gun).elecspeed);
    if (fired == 2) {
      EXPECT_EQ(gun->bulletnum, 2);
    }
  }
  // The fourth round starts the reload, which hands the ramp-up back at once.
  EXPECT_EQ(ramp, (std::vector<float>{0.5f, 1.f, 1.5f, 0.f}));
  EXPECT_EQ(gun->bulletnum, 0);
  EXPECT_FLOAT_EQ(gun->addspeed, 0);
  std::vector<int> gaps = Gaps(FramesOf("fire"));
  ASSERT_EQ(gaps.size(), 3u);
  EXPECT_GT(gaps[0], gaps[2]);  // the record adds the ramp-up to its cadence every half second
}

TEST_F(MagazineTest, MaGunRoundsIgnoreTheBigkillerShareAndASkillRoundAddsMaximumHealth) {
  struct Case {
    bool isSkill;
    float ignore;
    float taken;  // by an enemy of maximum health 2000 and defence 40 from a physical 50
  } cases[] = {
      {false, 0.5f, 40},  // 50 * (1 - 0.4 * 0.5)
      {false, 0.f, 30},
      {true, 0.5f, 110},  // true damage: 50 + 2000 * 0.03, no defence
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    engine.audio().ClearPlayed();
    Object* shot = MakeBullet<MaGunProjectile>();
    shot->GetComponent<MaGunProjectile>()->isSkill = c.isSkill;
    shot->GetComponent<MaGunProjectile>()->hitSound = SoundRef{"hit"};
    TowerDefault* rec = Record();
    rec->BigkillerIgnoreRate = c.ignore;
    Object* e = MakeEnemy(Vec3{2, 0}, 10, 2000, 40);
    Frames(1);
    ShootAt<MaGunProjectile>(shot, e, rec, 50, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(Lost(e), c.taken) << c.isSkill << " " << c.ignore;
    EXPECT_FLOAT_EQ(rec->TotaldamageShow, c.taken);
    EXPECT_EQ(PlayedCount("hit"), 1);
  }
}

// Each gun kind with bullets of its own class in both of its templates.
template <class Tower, class Bullet>
GunTower* ArmedGun(GunFixture& f) {
  auto* gun = f.MakeGun<Tower>(Vec3{0, 0}, 6, 1);
  gun->ProjPrefab = f.MakeBullet<Bullet>();
  gun->SkillProj = f.MakeBullet<Bullet>();
  return gun;
}

TEST_F(MagazineTest, EveryGunFreezesInTheClockStopAndResumesWithTheSameMagazine) {
  struct Kind {
    const char* name;
    GunTower* (*make)(GunFixture&);
  } kinds[] = {
      {"Rifle", ArmedGun<RifleTower, RifleProjectile>},
      {"grenade", ArmedGun<grenadeTower, grenadeProjectile>},
      {"MaGun", ArmedGun<MaGunTower, MaGunProjectile>},
      {"MagicGun", ArmedGun<MagicGunTower, MagicGunProjectile>},
      {"Deagle", ArmedGun<DeagleTower, DeagleProjectile>},
      {"Shotgun", ArmedGun<ShotgunTower, ShotgunProjectile>},
      {"Sniper", ArmedGun<SniperTower, SniperProjectile>},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    engine.ResetScene();
    data->isclock = false;
    GunTower* gun = k.make(*this);
    MakeEnemy(Vec3{3, 0}, 10, 1e6f);
    Frames(70);  // two rounds
    const int left = Rec(gun).CD;
    EXPECT_EQ(left, 4);
    data->isclock = true;
    Frames(300);
    EXPECT_EQ(Rec(gun).CD, left);
    EXPECT_FALSE(gun->isAttacking);
    data->isclock = false;
    Frames(1);
    EXPECT_EQ(Rec(gun).CD, left - 1);  // the next round leaves at once
  }

  // A reload already running when the clock stops runs to its end; the gun still holds its fire.
  engine.ResetScene();
  GunTower* gun = ArmedGun<RifleTower, RifleProjectile>(*this);
  Rec(gun).MAXCD = 2;
  Rec(gun).CD = 2;
  MakeEnemy(Vec3{3, 0}, 10, 1e6f);
  Frames(70);
  ASSERT_TRUE(gun->isReloading);
  data->isclock = true;
  Frames(60);
  EXPECT_FALSE(gun->isReloading);
  EXPECT_EQ(Rec(gun).CD, 2);
  data->isclock = false;
}

}  // namespace
}  // namespace td::testing_core

namespace td::testing_core {
namespace {

// A gun whose record reloads at no speed would wait for ever: its template is refused.
TEST(GunData, AGunNeedsAReloadSpeedAboveZero) {
  RegisterGameComponents();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", 1});
  for (int speed : {0, 10}) {
    SCOPED_TRACE(speed);
    Json tower = {{"name", "odd"},
                  {"components", Json::array({{{"type", "TowerDefault"}, {"BasicattackCDAdd", speed}},
                                              {{"type", "RifleTower"}, {"Reloadingtime", 1.5}}})}};
    ObjectLoader loader(engine, "towers/odd.json", nullptr, engine.templates().checks());
    loader.Build(tower, nullptr);
    loader.Finish();
    if (speed > 0) EXPECT_TRUE(loader.ok()) << loader.ErrorText();
    else
      EXPECT_NE(loader.ErrorText().find("towers/odd.json: components[1] (RifleTower).Reloadingtime: expected the tower's "
                                        "BasicattackCDAdd (its reload speed) above 0, got 0"),
                std::string::npos)
          << loader.ErrorText();
  }
}

}  // namespace
}  // namespace td::testing_core
