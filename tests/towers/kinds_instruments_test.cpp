// Brass and Harmonica: the instrument kinds on the standard cycle with their own shots and burst.
#include "game/towers/instruments/brass.h"
#include "game/towers/instruments/harmonica.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

using BrassTest = KindsFixture;
using HarmonicaTest = KindsFixture;

TEST_F(BrassTest, SkillShotGrowsWithTheWoundsTheEnemyAlreadyHas) {
  struct Case {
    bool isSkill;
    float healthShare;  // of maximum health, before the hit
    float taken;
  } cases[] = {
      {true, 1.0f, 80},     // untouched: d
      {true, 0.4f, 128},    // 80 + 80 * 0.6
      {true, 0.25f, 140},   // 1.75 d
      {false, 0.4f, 80},    // a normal shot ignores the wounds
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    Object* shot = MakeBullet<BrassProjectile>();
    shot->GetComponent<BrassProjectile>()->isSkill = c.isSkill;
    TowerDefault* rec = Record();
    Object* e = MakeEnemy(Vec3{2, 0}, 10, 1000);
    Frames(1);
    Stats(e).currentHealth = 1000 * c.healthShare;
    ShootAt<BrassProjectile>(shot, e, rec, 80, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(1000 * c.healthShare - Stats(e).currentHealth, c.taken) << c.healthShare;
    EXPECT_FLOAT_EQ(rec->Totaldamage, c.taken);
  }
}

TEST_F(BrassTest, FacesRightSoundsWhenFiringAndSpendsEnergyOnAPhysicalSkillShot) {
  auto* t = MakeTower<BrassTower>(Vec3{0, 0});
  t->ProjPrefab = MakeBullet<BrassProjectile>();
  t->ProjPrefab->GetComponent<BrassProjectile>()->hitSound = SoundRef{"brass"};
  t->SkillProj = MakeBullet<BrassProjectile>();
  t->SkillProj->GetComponent<BrassProjectile>()->isSkill = true;
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 1;
  d->damageType = 2;
  d->SkilldamageRate = 200;  // skill shot: 20 physical
  Object* e = MakeEnemy(Vec3{0, 3}, 10, 1000, 50);
  Frames(1);  // the first shot leaves at once
  EXPECT_FLOAT_EQ(t->object().rotation(), 90);  // straight up, art pointing right
  EXPECT_EQ(PlayedCount("brass"), 1);           // on firing, before any hit
  Frames(60);                                   // the skill shot leaves one second later
  EXPECT_EQ(d->AttackCount, 1);
  EXPECT_EQ(d->CD, 0);
  Frames(30);
  // 10 magic (no magic defence) + the skill shot: 20 physical through 50 % defence, on a wounded
  // enemy: 10 * (1 + 10 / 1000).
  EXPECT_NEAR(Lost(e), 10 + 10 * (1 + 10.f / 1000), 1e-3);
}

TEST_F(HarmonicaTest, BurstAtTheTargetHitsEveryEnemyWithinTwoUnitsOnce) {
  auto* t = MakeTower<HarmonicaTower>(Vec3{0, 0});
  templates.push_back(Object::CreateDetached("Burst"));
  Object* burst = templates.back().get();
  burst->AddComponent<AddbufftoEnemy>();
  burst->AddComponent<HarmonicaSkill>()->hitSound = SoundRef{"burst"};
  t->SkillProj = burst;
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 0;  // every step is the skill
  d->basicmagic = 60;
  d->SkilldamageRate = 100;
  d->BasicattackSpeed = 0.1f;
  Object* aimed = MakeEnemy(Vec3{3, 0}, 10, 1000);
  Object* near = MakeEnemy(Vec3{3, 1.9f}, 20, 400);
  Object* far = MakeEnemy(Vec3{5.5f, 0}, 30, 400);  // its edge 2.2 from the centre
  Frames(1);
  ASSERT_EQ(scene().FindObjectsOfType<HarmonicaSkill>().size(), 1u);
  Object* made = &scene().FindObjectsOfType<HarmonicaSkill>()[0]->object();
  EXPECT_EQ(made->position(), aimed->position());
  Frames(1);  // it strikes on its first frame
  EXPECT_FLOAT_EQ(Lost(aimed), 110);  // 60 + 5 % of 1000
  EXPECT_FLOAT_EQ(Lost(near), 80);    // 60 + 5 % of 400
  EXPECT_FLOAT_EQ(Lost(far), 0);
  EXPECT_FLOAT_EQ(d->Totaldamage, 190);
  EXPECT_EQ(d->AttackCount, 0);
  EXPECT_EQ(PlayedCount("burst"), 1);
  Frames(12);  // swells ten times 0.01 s apart (a frame each), then goes; nobody is hit again
  EXPECT_TRUE(scene().FindObjectsOfType<HarmonicaSkill>().empty());
  EXPECT_FLOAT_EQ(Lost(aimed), 110);

  // Without a target no burst appears.
  t->target.Reset();
  t->Skill();
  EXPECT_TRUE(scene().FindObjectsOfType<HarmonicaSkill>().empty());
}

TEST_F(HarmonicaTest, ShotsIgnoreTheBigkillerShareOfTheDefence) {
  struct Case {
    bool isSkill;
    float ignore;
    float taken;  // by the target (max health 1000, defence 40) from a physical 20
  } cases[] = {
      {false, 0.5f, 16},         // 20 * (1 - 0.4 * 0.5)
      {false, 0.f, 12},          // 20 * 0.6
      {true, 0.5f, (30 + 20) * 0.8f},  // splash: 3 % of the target's maximum health on top
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    Object* shot = MakeBullet<HarmonicaProjectile>();
    shot->GetComponent<HarmonicaProjectile>()->isSkill = c.isSkill;
    TowerDefault* rec = Record();
    rec->BigkillerIgnoreRate = c.ignore;
    Object* e = MakeEnemy(Vec3{2, 0}, 10, 1000, 40);
    Frames(1);
    ShootAt<HarmonicaProjectile>(shot, e, rec, 20, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(Lost(e), c.taken) << c.isSkill << " " << c.ignore;
  }
}

TEST_F(HarmonicaTest, SplashingShotUsesTheTargetsMaximumHealthForAllAndHitsOnce) {
  Object* shot = MakeBullet<HarmonicaProjectile>();
  shot->GetComponent<HarmonicaProjectile>()->isSkill = true;
  TowerDefault* rec = Record();
  Object* aimed = MakeEnemy(Vec3{2, 0}, 10, 1000);
  Object* near = MakeEnemy(Vec3{2, -1.9f}, 20, 400);
  Object* far = MakeEnemy(Vec3{2, 2.5f}, 30, 400);
  Frames(1);
  HarmonicaProjectile* p = ShootAt<HarmonicaProjectile>(shot, aimed, rec, 20, 2);
  Ref<Object> shotObject = &p->object();
  Frames(2);
  EXPECT_FLOAT_EQ(Lost(aimed), 50);  // 3 % of 1000 + 20
  EXPECT_FLOAT_EQ(Lost(near), 50);   // the target's maximum health, not its own
  EXPECT_FLOAT_EQ(Lost(far), 0);
  EXPECT_FLOAT_EQ(rec->Totaldamage, 100);
  ASSERT_TRUE(shotObject);  // it swells first: two enemies, 0.6 per step
  EXPECT_GT(shotObject->localScale.x, 1.5f);
  Frames(12);
  EXPECT_FALSE(shotObject);
  EXPECT_FLOAT_EQ(Lost(aimed), 50);
}

}  // namespace
}  // namespace td::testing_core
