// The MagicGun: its rounds going bullet, laser, blast across reloads, the laser's damage by star
// and its fading beam, and the blast's two-unit reach.
#include <algorithm>
#include <string>

#include "game/towers/guns/magicgun.h"
#include "tests/towers/kinds_guns_fixture.h"

namespace td::testing_core {
namespace {

struct MagicGunTest : GunFixture {
  // A MagicGun with a bullet, a blast bullet and a beam of width 0.2.
  MagicGunTower* MakeMagicGun(int rounds, float reload = 0.5f) {
    auto* gun = MakeGun<MagicGunTower>(Vec3{0, 0}, rounds, reload);
    gun->ProjPrefab = MakeBullet<MagicGunProjectile>();
    Object* blast = MakeBullet<MagicGunProjectile>();
    blast->GetComponent<MagicGunProjectile>()->isSkill = true;
    gun->SkillProj = blast;
    gun->hitSound2 = SoundRef{"laser"};
    Object* beam = scene().CreateObject("Laser");
    auto* line = beam->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.2f;
    gun->laserLine = line;
    return gun;
  }
};

TEST_F(MagicGunTest, RoundsGoBulletLaserBlastAndTheTurnCarriesOnAcrossReloads) {
  MakeMagicGun(4);
  MakeEnemy(Vec3{3, 0}, 10, 1e6f);
  std::vector<Shot> bullets = Collect<MagicGunProjectile>(600);
  // Each round by the frame it left on: B a bullet, X a blast bullet, L the laser's sound.
  std::vector<std::pair<uint64_t, char>> rounds;
  for (const Shot& s : bullets) rounds.emplace_back(s.frame, s.isSkill ? 'X' : 'B');
  for (uint64_t f : FramesOf("laser")) rounds.emplace_back(f, 'L');
  std::sort(rounds.begin(), rounds.end());
  std::string order;
  for (size_t i = 0; i < rounds.size() && i < 8; ++i) order += rounds[i].second;
  ASSERT_EQ(order, "BLXBLXBL");
  // Only the plain bullet sounds when it leaves: three of those eight rounds.
  const std::vector<uint64_t> fired = FramesOf("fire");
  EXPECT_EQ(std::count_if(fired.begin(), fired.end(), [&](uint64_t f) { return f <= rounds[7].first; }), 3);
}

TEST_F(MagicGunTest, TheLaserHitsAtOnceWithMagicDamageByStarAndItsBeamFades) {
  struct Case {
    int star;
    float magicDefence;
    float lost;
  } cases[] = {{1, 0, 200}, {2, 0, 230}, {3, 0, 260}, {3, 50, 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.star << " stars, magic defence " << c.magicDefence);
    engine.ResetScene();
    MagicGunTower* gun = MakeMagicGun(4);
    gun->Attackstatus = 1;
    Rec(gun).Star = c.star;
    Rec(gun).basicdamage = 100;
    Object* e = MakeEnemy(Vec3{3, 0}, 10, 1e6f);
    Stats(e).magicdefance = c.magicDefence;
    Frames(2);
    EXPECT_FLOAT_EQ(Lost(e), c.lost);
    EXPECT_FLOAT_EQ(Rec(gun).TotaldamageShow, c.lost);
    EXPECT_EQ(gun->Attackstatus, 2);
    EXPECT_TRUE(scene().FindObjectsOfType<MagicGunProjectile>().empty());  // no bullet flies
  }

  // The beam runs from tower to target, thins over 0.3 s, then hides at its width again.
  LineRenderer* line = scene().FindObjectsOfType<MagicGunTower>()[0]->laserLine.get();
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->enabled());
  EXPECT_NEAR(line->GetPosition(1).x, 3, 1e-4);
  Frames(8);
  EXPECT_TRUE(line->enabled());
  EXPECT_LT(line->startWidth, 0.2f * 0.7f);
  EXPECT_FLOAT_EQ(line->startWidth, line->endWidth);
  Frames(12);
  EXPECT_FALSE(line->enabled());
  EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.2f);
}

TEST_F(MagicGunTest, ABlastHurtsEveryEnemyWithinTwoUnitsAndAPlainBulletOnlyItsTarget) {
  templates.push_back(Object::CreateDetached("Blast"));
  Object* picture = templates.back().get();
  for (bool blast : {true, false}) {
    SCOPED_TRACE(blast);
    engine.ResetScene();
    engine.audio().ClearPlayed();
    Object* tmpl = MakeBullet<MagicGunProjectile>();
    auto* proto = tmpl->GetComponent<MagicGunProjectile>();
    proto->isSkill = blast;
    proto->MagicGunBom = picture;
    proto->hitSound = SoundRef{"boom"};
    TowerDefault* rec = Record();
    Object* target = MakeEnemy(Vec3{2, 0}, 10, 1000, 50);  // physical defence only
    Object* near = MakeEnemy(Vec3{3.5f, 0}, 10, 1000, 50);
    Object* far = MakeEnemy(Vec3{4.6f, 0}, 10, 1000, 50);  // its shape lies beyond 2 units
    Frames(1);
    ShootAt<MagicGunProjectile>(tmpl, target, rec, 100, 2);
    Frames(2);
    // A blast is magic damage, past the physical defence; a plain bullet is physical.
    EXPECT_FLOAT_EQ(Lost(target), blast ? 100 : 50);
    EXPECT_FLOAT_EQ(Lost(near), blast ? 100 : 0);
    EXPECT_FLOAT_EQ(Lost(far), 0);
    EXPECT_EQ(CountNamed("Blast(Clone)"), blast ? 1 : 0);
    EXPECT_EQ(PlayedCount("boom"), blast ? 1 : 0);
  }

  // A blast bullet whose target is gone before it lands vanishes without a blast.
  engine.ResetScene();
  Object* tmpl = MakeBullet<MagicGunProjectile>();
  tmpl->GetComponent<MagicGunProjectile>()->isSkill = true;
  tmpl->GetComponent<MagicGunProjectile>()->MagicGunBom = picture;
  TowerDefault* rec = Record();
  Object* target = MakeEnemy(Vec3{2, 0}, 10);
  Object* near = MakeEnemy(Vec3{2.5f, 0}, 10);
  Frames(1);
  auto* late = ShootAt<MagicGunProjectile>(tmpl, target, rec, 100, 2);
  late->object().SetPosition(Vec3{-3, 0});
  Destroy(target);
  Frames(3);
  EXPECT_TRUE(scene().FindObjectsOfType<MagicGunProjectile>().empty());
  EXPECT_FLOAT_EQ(Lost(near), 0);
  EXPECT_EQ(CountNamed("Blast(Clone)"), 0);
}

}  // namespace
}  // namespace td::testing_core
