// The damage chart after a wave: one bar per board tower for what it dealt in that wave, biggest
// first, put away by a tap on it or by the next wave, and not shown when the option is off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"
#include "game/match/PlayerOptions.h"
#include "game/register.h"
#include "game/towers/core/DamageChart.h"
#include "game/towers/core/TowerDefault.h"

namespace td {
namespace {

struct DamageChartTest : ::testing::Test {
  bool registered = [] {
    static bool done = (RegisterGameComponents(), true);
    return done;
  }();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  PlayerOptions& options = *engine.assets().Get<PlayerOptions>("PlayerOptions");
  DamageChart* chart = nullptr;

  void SetUp() override {
    gd.ispreparing = true;
    gd.nowwave = 4;
    Object* canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* t = engine.templates().Get("ui/damage_chart");
    ASSERT_TRUE(t);
    chart = Instantiate(*t, {}, 0, canvas)->GetComponent<DamageChart>();
    ASSERT_TRUE(chart);
  }

  TowerDefault* Tower(const std::string& sprite, bool onBoard, float total) {
    Object* o = engine.scene().CreateObject(sprite);
    o->SetTag("Tower");
    o->AddComponent<SpriteRenderer>()->sprite = {sprite};
    auto* d = o->AddComponent<TowerDefault>();
    d->gameData = &gd;
    d->isDown = !onBoard;
    d->Totaldamage = d->TotaldamageShow = total;
    return d;
  }
  // A hit as the towers' shots credit it.
  static void Hit(TowerDefault* d, float taken) {
    d->Totaldamage += taken;
    d->TotaldamageShow = d->Totaldamage;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  void Tap(Vec2 screen) {
    engine.input().SetPointer(true, screen);
    engine.Step();
    engine.input().SetPointer(false, screen);
    engine.Step();
  }
  Vec2 ChartCentre() { return chart->panel->GetComponent<RectTransform>()->ScreenRect().center(); }

  struct Row {
    std::string sprite, number;
  };
  std::vector<Row> Rows() {
    std::vector<Row> out;
    for (const Ref<Object>& b : chart->barObjects())
      if (b && !b->pendingDestroy())
        out.push_back({b->FindChild("Picture")->GetComponent<Image>()->sprite.name,
                       b->FindChild("Number")->GetComponent<Text>()->text});
    return out;
  }
};

// A wave in which every tower deals something, one of them while its total is cleared a second
// into the wave (the player skipped the preparation at once), another bought and placed mid-wave.
TEST_F(DamageChartTest, BarsAreEachBoardTowersDamageInThatWaveBiggestFirst) {
  TowerDefault* guitar = Tower("tower_guitar_1", true, 500);  // last wave's total still standing
  TowerDefault* rifle = Tower("tower_rifle_2", true, 0);
  TowerDefault* bench = Tower("tower_sun_1", false, 0);
  Frames(30);  // half a second of preparation: the towers' own one-second clearing is under way
  gd.ispreparing = false;
  Frames(2);
  Hit(guitar, 40);
  Hit(rifle, 25);
  Frames(40);  // the clearing falls inside the wave
  ASSERT_EQ(guitar->Totaldamage, 0);
  Hit(guitar, 60);
  Hit(rifle, 100);
  Hit(bench, 10);  // a bench piece deals nothing that counts: it is not on the board
  TowerDefault* late = Tower("tower_drum_1", true, 0);
  Frames(1);
  Hit(late, 7.6f);
  Frames(1);
  EXPECT_FALSE(chart->shown());
  gd.ispreparing = true;
  gd.nowwave = 5;
  Frames(1);

  ASSERT_TRUE(chart->shown());
  EXPECT_EQ(chart->title->text, "第4波伤害");
  ASSERT_EQ(chart->bars().size(), 3u);
  EXPECT_EQ(chart->bars()[0].tower.get(), &rifle->object());
  EXPECT_FLOAT_EQ(chart->bars()[0].damage, 125);
  EXPECT_EQ(chart->bars()[1].tower.get(), &guitar->object());
  EXPECT_FLOAT_EQ(chart->bars()[1].damage, 100);
  EXPECT_EQ(chart->bars()[2].tower.get(), &late->object());
  EXPECT_FLOAT_EQ(chart->bars()[2].damage, 7.6f);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].sprite, "tower_rifle_2");
  EXPECT_EQ(rows[0].number, "125");
  EXPECT_EQ(rows[1].sprite, "tower_guitar_1");
  EXPECT_EQ(rows[1].number, "100");
  EXPECT_EQ(rows[2].number, "7");
  const Image* fill = chart->barObjects()[1]->FindChild("Fill")->GetComponent<Image>();
  EXPECT_FLOAT_EQ(fill->fillAmount, 100.f / 125.f);

  // The next wave puts it away and counts afresh.
  gd.ispreparing = false;
  Frames(1);
  EXPECT_FALSE(chart->shown());
  Hit(guitar, 5);
  gd.ispreparing = true;
  Frames(1);
  ASSERT_EQ(chart->bars().size(), 3u);
  EXPECT_FLOAT_EQ(chart->bars()[0].damage, 5);
  EXPECT_FLOAT_EQ(chart->bars()[1].damage, 0);
}

TEST_F(DamageChartTest, ATapOnItPutsItAwayATapElsewhereReachesWhatIsThere) {
  TowerDefault* guitar = Tower("tower_guitar_1", true, 0);
  Object* other = engine.scene().CreateObject("OtherButton", chart->object().parent());
  auto* rect = other->AddComponent<RectTransform>();
  rect->anchoredPosition = {-700, 300};
  auto* button = other->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&clicks] { ++clicks; });
  gd.ispreparing = false;
  Frames(1);
  Hit(guitar, 30);
  gd.ispreparing = true;
  Frames(1);
  ASSERT_TRUE(chart->shown());

  Tap(rect->ScreenRect().center());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(chart->shown());
  Tap(ChartCentre());
  EXPECT_FALSE(chart->shown());
}

TEST_F(DamageChartTest, TheOptionOffShowsNoChartAndPutsAwayOneOnShow) {
  TowerDefault* guitar = Tower("tower_guitar_1", true, 0);
  auto wave = [&] {
    gd.ispreparing = false;
    Frames(1);
    Hit(guitar, 30);
    gd.ispreparing = true;
    Frames(1);
  };
  options.showDamageChart = false;
  wave();
  EXPECT_FALSE(chart->shown());
  options.showDamageChart = true;
  wave();
  ASSERT_TRUE(chart->shown());
  options.showDamageChart = false;
  Frames(1);
  EXPECT_FALSE(chart->shown());
  options.showDamageChart = true;  // the record lasts for the run: leave it as it was found
}

}  // namespace
}  // namespace td
