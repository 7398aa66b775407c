// The next-wave preview: the coming wave's kinds with their counts in order of first appearance,
// skill casters and bosses marked, shown only while preparing and never past the last wave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/enemies/WavePreview.h"
#include "game/match/EnemySpawner.h"
#include "game/match/GameData.h"
#include "game/match/PreparationTimer.h"
#include "game/register.h"

namespace td {
namespace {

struct WavePreviewTest : ::testing::Test {
  bool registered = [] {
    static bool done = (RegisterGameComponents(), true);
    return done;
  }();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};
  GameData& gd = *engine.assets().Get<GameData>("GameData");

  WavePreview* Load(const std::string& scene) {
    EXPECT_TRUE(engine.LoadSceneNow(scene)) << engine.lastError();
    engine.Step();
    return engine.scene().FindObjectOfType<WavePreview>();
  }

  // What one entry shows.
  struct Shown {
    std::string sprite;
    std::string count;
    bool skill, boss;
  };
  static std::vector<Shown> ShownBy(const WavePreview& p) {
    std::vector<Shown> out;
    for (const Ref<Object>& e : p.entries()) {
      if (!e || e->pendingDestroy()) continue;
      out.push_back({e->GetComponent<Image>()->sprite.name, e->FindChild("Count")->GetComponent<Text>()->text,
                     e->FindChild("SkillMark")->activeSelf(), e->FindChild("BossMark")->activeSelf()});
    }
    return out;
  }

  // The same read straight from the spawner's list for wave `wave` (counted from 1), with the
  // marks the stage's kinds are known to carry.
  std::vector<Shown> Expected(const EnemySpawner& s, int wave, const std::vector<std::string>& skilled,
                              const std::vector<std::string>& bosses) {
    std::vector<const Object*> order;
    std::vector<int> counts;
    for (const Ref<Object>& e : s.waves[static_cast<size_t>(wave - 1)].enemyPrefabs) {
      size_t i = 0;
      while (i < order.size() && order[i] != e.get()) ++i;
      if (i == order.size()) {
        order.push_back(e.get());
        counts.push_back(0);
      }
      ++counts[i];
    }
    auto in = [](const std::vector<std::string>& names, const std::string& n) {
      for (const std::string& m : names)
        if (m == n) return true;
      return false;
    };
    std::vector<Shown> out;
    for (size_t i = 0; i < order.size(); ++i)
      out.push_back({order[i]->GetComponent<SpriteRenderer>()->sprite.name, "×" + std::to_string(counts[i]),
                     in(skilled, order[i]->name), in(bosses, order[i]->name)});
    return out;
  }

  void ExpectSame(const std::vector<Shown>& got, const std::vector<Shown>& want, int wave) {
    ASSERT_EQ(got.size(), want.size()) << "wave " << wave;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].sprite, want[i].sprite) << "wave " << wave << " entry " << i;
      EXPECT_EQ(got[i].count, want[i].count) << "wave " << wave << " entry " << i;
      EXPECT_EQ(got[i].skill, want[i].skill) << "wave " << wave << " entry " << i;
      EXPECT_EQ(got[i].boss, want[i].boss) << "wave " << wave << " entry " << i;
    }
  }
};

TEST_F(WavePreviewTest, ShowsTheComingWaveOfTheStageListExactly) {
  struct Case {
    const char* scene;
    int wave;
  } cases[] = {
      {"stage1", 1}, {"stage1", 9}, {"stage1", 20},  // the first, the first with five kinds, the last
      {"stage1_skills", 10},                         // the mage boss among plain walkers
      {"stage1_skills", 19},                         // a boss with four skill casters
      {"stage1_skills", 20},                         // three bosses in the stage's last wave
  };
  const std::vector<std::string> skilled = {"shield", "healer", "invisible", "lure", "white", "ice", "necro", "bomber"};
  const std::vector<std::string> bosses = {"mageBoss", "banboss", "heavyboss"};
  std::string loaded;
  WavePreview* p = nullptr;
  for (const Case& c : cases) {
    if (loaded != c.scene) p = Load(loaded = c.scene);
    ASSERT_TRUE(p) << c.scene;
    ASSERT_TRUE(gd.ispreparing);
    gd.nowwave = c.wave;  // the wave loop waits for the phase to end; this is the wave it leads to
    engine.Step();
    EXPECT_TRUE(p->panel->activeSelf());
    EXPECT_EQ(p->title->text, "下一波：第" + std::to_string(c.wave) + "波");
    ExpectSame(ShownBy(*p), Expected(*p->spawner, c.wave, skilled, bosses), c.wave);
  }
}

TEST_F(WavePreviewTest, FollowsTheWaveLoopAndShowsNothingAfterTheLastWave) {
  // A two-wave stage made in code, with the preview from its template.
  auto walker = Object::CreateDetached("walker");
  walker->SetTag("Enemy");
  walker->AddComponent<SpriteRenderer>()->sprite = {"enemy_walker_walk_0"};
  auto boss = Object::CreateDetached("boss");
  boss->SetTag("Enemy");
  boss->AddComponent<SpriteRenderer>()->sprite = {"enemy_mageboss_walk_0"};
  engine.scene().CreateObject("SpawnPoint")->SetTag("SpawnPoint");
  auto* timer = engine.scene().CreateObject("Timer")->AddComponent<PreparationTimer>();
  timer->gameData = &gd;
  auto* spawner = engine.scene().CreateObject("Spawner")->AddComponent<EnemySpawner>();
  spawner->gameData = &gd;
  spawner->preparationTimer = timer;
  Wave first, last;
  first.spawnRate = last.spawnRate = 60;
  first.enemyPrefabs = {walker.get(), walker.get()};
  last.enemyPrefabs = {walker.get(), boss.get(), walker.get()};
  spawner->waves = {first, last};
  Object* canvas = engine.scene().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Object* t = engine.templates().Get("ui/wave_preview");
  ASSERT_TRUE(t);
  auto* p = Instantiate(*t, {}, 0, canvas)->GetComponent<WavePreview>();
  p->bossPrefabs = {boss.get()};
  engine.Step();

  auto playWave = [&] {
    gd.ispreparing = false;
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_FALSE(p->panel->activeSelf()) << "hidden while the wave runs";
    EXPECT_TRUE(ShownBy(*p).empty());
    for (Object* e : FindGameObjectsWithTag("Enemy")) Destroy(e);
    for (int i = 0; i < 3; ++i) engine.Step();
  };
  EXPECT_TRUE(p->panel->activeSelf());
  ExpectSame(ShownBy(*p), {{"enemy_walker_walk_0", "×2", false, false}}, 1);
  playWave();
  EXPECT_EQ(gd.nowwave, 2);
  EXPECT_TRUE(p->panel->activeSelf());
  ExpectSame(ShownBy(*p), {{"enemy_walker_walk_0", "×2", false, false}, {"enemy_mageboss_walk_0", "×1", false, true}}, 2);
  playWave();
  ASSERT_TRUE(gd.isover);
  EXPECT_TRUE(gd.ispreparing);
  EXPECT_FALSE(p->panel->activeSelf());
  EXPECT_TRUE(ShownBy(*p).empty());
  // A wave number the stage does not have shows nothing either.
  gd.isover = false;
  gd.nowwave = 3;
  engine.Step();
  EXPECT_FALSE(p->panel->activeSelf());
}

}  // namespace
}  // namespace td
