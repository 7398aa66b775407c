// Computer: physical shots and the chain bullet with its flashes.
#include <map>

#include "game/towers/devices/computer.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

struct ComputerTest : KindsFixture {
  Object* Flash() {
    templates.push_back(Object::CreateDetached("Flash"));
    Object* t = templates.back().get();
    t->AddComponent<CompuBoom>();
    return t;
  }
  Object* Chain(Vec3 bomScale) {
    templates.push_back(Object::CreateDetached("Chain"));
    Object* t = templates.back().get();
    auto* c = t->AddComponent<CircleCollider>();
    c->radius = 0.1f;
    c->isTrigger = true;
    t->AddComponent<Body>();
    t->AddComponent<AddbufftoEnemy>();
    auto* chain = t->AddComponent<ComputerSkill>();
    chain->BomScale = bomScale;
    chain->ComputerButtonBOOM = Flash();
    return t;
  }
};

TEST_F(ComputerTest, ChainJumpsToTheNearestUnhitEnemyLosingAFifthEachTimeUpToFive) {
  const float expected[] = {100, 80, 64, 51.2f, 40.96f, 0};
  for (int n : {3, 6}) {
    engine.ResetScene();
    auto* t = MakeTower<ComputerTower>(Vec3{0, 0});
    t->SkillProj = Chain(Vec3{2, 2, 1});
    TowerDefault* d = t->GetComponent<TowerDefault>();
    d->MAXCD = 0;  // every step is the skill
    d->basicmagic = 100;
    d->SkilldamageRate = 100;
    d->BasicattackSpeed = 0.1f;  // one chain in this test
    std::vector<Object*> enemies;
    for (int i = 0; i < n; ++i) enemies.push_back(MakeEnemy(Vec3{3 + 1.5f * i, 0.2f * i}, 10.f + i, 1000));

    std::map<uint64_t, float> flashes;  // flash -> its start size on x
    std::vector<float> sizes;
    for (int f = 0; f < 120; ++f) {
      Frames(1);
      for (CompuBoom* b : scene().FindObjectsOfType<CompuBoom>())
        if (flashes.emplace(uint64_t(b->handle().index) << 32 | b->handle().gen, b->startScale.x).second) sizes.push_back(b->startScale.x);
    }
    EXPECT_TRUE(scene().FindObjectsOfType<ComputerSkill>().empty()) << n;
    float total = 0;
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(Lost(enemies[i]), expected[i], 1e-3) << n << " enemy " << i;
      total += expected[i];
    }
    EXPECT_NEAR(d->Totaldamage, total, 1e-2);
    EXPECT_EQ(d->AttackCount, 0);
    // Five, four, three... times the base size, one flash per hit.
    std::vector<float> want = {10, 8, 6, 4, 2};
    want.resize(std::min(n, 5));
    EXPECT_EQ(sizes, want) << n;
  }
}

TEST_F(ComputerTest, ChainWhoseTargetIsGoneTurnsToTheNearestEnemyFromWhereItIs) {
  auto* t = MakeTower<ComputerTower>(Vec3{0, 0});
  t->SkillProj = Chain(Vec3{1, 1, 1});
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 0;
  d->basicmagic = 100;
  d->SkilldamageRate = 100;
  d->BasicattackSpeed = 0.1f;
  Object* aimed = MakeEnemy(Vec3{4, 0}, 10);
  Object* behind = MakeEnemy(Vec3{-3, 0}, 20);  // nearer to the tower, but not to the bullet
  Object* ahead = MakeEnemy(Vec3{4, 2}, 30);
  Frames(5);
  ASSERT_EQ(scene().FindObjectsOfType<ComputerSkill>().size(), 1u);
  engine.Destroy(aimed);
  Frames(60);
  EXPECT_FLOAT_EQ(Lost(ahead), 100);  // the first hit of the chain, at full damage
  EXPECT_FLOAT_EQ(Lost(behind), 80);
  EXPECT_TRUE(scene().FindObjectsOfType<ComputerSkill>().empty());
}

TEST_F(ComputerTest, NormalShotIsPhysicalWhateverTheRecordSays) {
  auto* t = MakeTower<ComputerTower>(Vec3{0, 0});
  t->ProjPrefab = MakeBullet<ComputerProjectile>();
  t->GetComponent<TowerDefault>()->damageType = 2;
  Object* e = MakeEnemy(Vec3{2, 0}, 10, 1000, 50);
  Frames(20);
  EXPECT_FLOAT_EQ(Lost(e), 5);  // 10 through 50 % physical defence; no magic defence
  EXPECT_EQ(t->GetComponent<TowerDefault>()->AttackCount, 1);
}

TEST_F(ComputerTest, FlashGrowsAndSpinsEveryFrameAfterItsFirstAndLastsAFifthOfASecond) {
  Object* o = Instantiate(*Flash(), Vec3{1, 1}, 0);
  o->GetComponent<CompuBoom>()->startScale = Vec3{2, 2, 2};
  Ref<Object> flash = o;
  Frames(1);
  EXPECT_EQ(flash->localScale, (Vec3{2, 2, 2}));
  Frames(2);
  EXPECT_NEAR(flash->localScale.x, 2 * 1.03f * 1.03f, 1e-5);
  EXPECT_NEAR(flash->localRotation, 200, 1e-3);
  Frames(9);  // 0.2 s after its first frame
  EXPECT_TRUE(flash);
  Frames(2);
  EXPECT_FALSE(flash);
}

// The flash grows and turns with game time: frozen while paused (it would otherwise grow without
// end, since its 0.2 s never pass), twice as fast per frame at double speed.
TEST_F(ComputerTest, FlashFollowsGameTimeWhenPausedOrFast) {
  Object* o = Instantiate(*Flash(), Vec3{1, 1}, 0);
  o->GetComponent<CompuBoom>()->startScale = Vec3{2, 2, 2};
  Ref<Object> flash = o;
  Frames(2);
  const float grown = flash->localScale.x;
  engine.clock().SetTimeScale(0);
  Frames(600);
  EXPECT_TRUE(flash);
  EXPECT_FLOAT_EQ(flash->localScale.x, grown);
  EXPECT_NEAR(flash->localRotation, 100, 1e-3);
  engine.clock().SetTimeScale(2);
  Frames(1);
  EXPECT_NEAR(flash->localScale.x, grown * 1.03f * 1.03f, 1e-4);
  EXPECT_NEAR(flash->localRotation, 300, 1e-3);
}

}  // namespace
}  // namespace td::testing_core
