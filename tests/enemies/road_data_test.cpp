// An enemy and a special item from stage data: the names the data files use resolve, the enemy
// walks the authored path to the base, and the item's stun reaches it through the bridge.
#include "game/effects/AddbufftoEnemy.h"
#include "game/enemies/PathFollower.h"
#include "tests/enemies/enemy_fixture.h"

namespace td {
namespace {

struct RoadData : ::testing::Test {
  bool registered = RegisterEnemyTestsOnce();
  Engine data{EngineConfig{TD_SOURCE_DIR "/tests/enemies/fixtures", 3}};
  GameData& match = *data.assets().Get<GameData>("GameData");
};

TEST_F(RoadData, EnemyFromDataWalksThePathAndCostsALifeAtTheBase) {
  ASSERT_TRUE(data.LoadSceneNow("road")) << data.lastError();
  match.PlayerHealth = 5;
  Object* walker = data.scene().FindWithTag("Enemy");
  ASSERT_NE(walker, nullptr);
  Ref<Object> ref(walker);
  data.Step();
  auto* path = walker->GetComponent<PathFollower>();
  ASSERT_EQ(path->waypoints.size(), 2u);
  EXPECT_FLOAT_EQ(walker->GetComponent<EnemyDefault>()->currentHealth, 50);
  int frames = 0;
  while (ref && frames < 600) {
    data.Step();
    ++frames;
  }
  EXPECT_FALSE(ref);
  EXPECT_EQ(match.PlayerHealth, 4);
  // 1.5 to the bend's reach, 2.06 on to the gate, less the 0.5 where the shapes touch, at 3 a second.
  EXPECT_NEAR(frames, (1.5 + 2.06 - 0.5) / 3 * 60, 3);
}

TEST_F(RoadData, ItemFromDataStunsThroughTheBridge) {
  ASSERT_TRUE(data.LoadSceneNow("road")) << data.lastError();
  data.Step();
  Object* walker = data.scene().FindWithTag("Enemy");
  Object* item = data.scene().Find("StunItem");
  ASSERT_TRUE(walker && item);
  ASSERT_TRUE(item->GetComponent<SpecialBuff>()->DeBuff);
  auto* bridge = data.scene().CreateObject("Bullet")->AddComponent<AddbufftoEnemy>();
  bridge->specialBuffs = {Ref<Object>(item)};
  bridge->Addbuff(walker);
  data.Step();
  auto* d = walker->GetComponent<EnemyDefault>();
  EXPECT_TRUE(d->isdizzy);
  ASSERT_EQ(d->BuffUI.size(), 1u);
  EXPECT_EQ(d->BuffUI[0]->parent(), data.scene().Find("WorldspaceCanvas"));
  // A fresh stun of the item's kind: the default second, not the template's nine.
  for (int f = 0; f < 62; ++f) data.Step();
  EXPECT_FALSE(d->isdizzy);
}

}  // namespace
}  // namespace td
