// Every stage of the game as a player meets it: its waves and their growth, its shop holding the
// whole roster by tier, a road under the whole path and board cells clear of it and of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/board/ShopCard.h"
#include "game/match/EnemySpawner.h"
#include "game/match/RefrashButton.h"
#include "game/match/SceneNames.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td {
namespace {

struct StagesTest : ::testing::Test {
  bool registered = [] {
    static bool done = (RegisterGameComponents(), true);
    return done;
  }();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};

  EnemySpawner* Spawner() {
    auto found = engine.scene().FindObjectsOfType<EnemySpawner>();
    return found.empty() ? nullptr : found[0];
  }
  // The path as enemies walk it: spawn point, waypoints in order, end point.
  std::vector<Vec3> Path() {
    std::vector<Vec3> out;
    if (Object* s = engine.scene().FindWithTag(tags::SpawnPoint)) out.push_back(s->position());
    for (Object* w : engine.scene().FindAllWithTag(tags::Waypoint)) out.push_back(w->position());
    if (Object* e = engine.scene().FindWithTag(tags::endPoint)) out.push_back(e->position());
    return out;
  }
};

float DistanceToLeg(const Vec3& p, const Vec3& a, const Vec3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

TEST_F(StagesTest, EachStageHasItsWavesTheWholeRosterARoadUnderThePathAndClearCells) {
  struct Case {
    const char* scene;
    size_t waves;
  } cases[] = {{"stage1", 20}, {"stage2", 25}, {"stage3", 30}};
  float lastHealthAdd = -1;
  std::set<float> pathLengths;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(engine.LoadSceneNow(c.scene)) << engine.lastError();
    EnemySpawner* spawner = Spawner();
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->waves.size(), c.waves);
    // Later stages are tougher: their enemies have more health.
    EXPECT_GT(spawner->enemyhealthrateadd, lastHealthAdd);
    lastHealthAdd = spawner->enemyhealthrateadd;
    // Waves grow: the last holds more enemies than the first.
    EXPECT_GT(spawner->waves.back().enemyPrefabs.size(), spawner->waves.front().enemyPrefabs.size());

    // The shop sells all 31 kinds, each card in the list of its own tier.
    auto shops = engine.scene().FindObjectsOfType<RefrashButton>();
    ASSERT_EQ(shops.size(), 1u);
    std::set<std::string> kinds;
    for (int tier = 1; tier <= 5; ++tier)
      for (const Ref<Object>& card : shops[0]->TierList(tier)) {
        ASSERT_TRUE(card);
        auto* sc = card->GetComponent<ShopCard>();
        ASSERT_TRUE(sc) << card->name;
        EXPECT_EQ(sc->towerCost, tier) << card->name;
        auto* d = sc->towerPrefab ? sc->towerPrefab->GetComponent<TowerDefault>() : nullptr;
        ASSERT_TRUE(d) << card->name;
        kinds.insert(d->towername);
      }
    EXPECT_EQ(kinds.size(), 31u);

    // Each leg of the path lies along one of the road's strips, so enemies walk on the road.
    const std::vector<Vec3> path = Path();
    ASSERT_GE(path.size(), 3u);
    std::vector<std::pair<Vec3, Vec3>> strips;
    if (Object* road = engine.scene().Find("Road"))
      for (Object* seg : road->children())
        if (auto* line = seg->GetComponent<LineRenderer>()) strips.push_back({line->positions[0], line->positions[1]});
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
      length += Distance2D(path[i - 1], path[i]);
      bool covered = false;
      for (const auto& [a, b] : strips)
        covered |= DistanceToLeg(path[i - 1], a, b) < 0.01f && DistanceToLeg(path[i], a, b) < 0.01f;
      EXPECT_TRUE(covered) << "leg " << i << " has no road under it";
    }
    pathLengths.insert(std::round(length));

    // Board cells stand off the road and apart, and there are enough for the top level.
    auto cells = engine.scene().FindAllWithTag(tags::YesSlot);
    EXPECT_GE(cells.size(), 12u);
    for (size_t i = 0; i < cells.size(); ++i) {
      float nearest = 1e9f;
      for (size_t k = 1; k < path.size(); ++k)
        nearest = std::min(nearest, DistanceToLeg(cells[i]->position(), path[k - 1], path[k]));
      EXPECT_GE(nearest, 0.99f) << cells[i]->name << " sits on the road";
      for (size_t j = i + 1; j < cells.size(); ++j)
        EXPECT_GE(Distance2D(cells[i]->position(), cells[j]->position()), 0.99f) << cells[i]->name << " " << cells[j]->name;
    }
  }
  // Every stage has a road of its own.
  EXPECT_EQ(pathLengths.size(), 3u);
}

// The last stage brings all three bosses, and its last wave ends on them.
TEST_F(StagesTest, TheLastStageBringsTheThreeBosses) {
  ASSERT_TRUE(engine.LoadSceneNow("stage3")) << engine.lastError();
  std::set<std::string> bosses;
  for (const Wave& w : Spawner()->waves)
    for (const Ref<Object>& e : w.enemyPrefabs)
      if (e && (e->name == "mageBoss" || e->name == "banboss" || e->name == "heavyboss")) bosses.insert(e->name);
  EXPECT_EQ(bosses.size(), 3u);
  const Wave& last = Spawner()->waves.back();
  ASSERT_FALSE(last.enemyPrefabs.empty());
  EXPECT_TRUE(last.enemyPrefabs.back()->name.find("boss") != std::string::npos ||
              last.enemyPrefabs.back()->name == "mageBoss");
}

}  // namespace
}  // namespace td
