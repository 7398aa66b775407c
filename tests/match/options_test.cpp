// The pause panel's options on stage 1 as shipped, worked by touch: volumes reach the sound at
// once, the text size reaches drawing, the two switches set their flags, and all of it lasts
// through a trip to the stage choice and back without a file being written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui.h"
#include "game/match/PlayerOptions.h"
#include "game/match/SpeedButtons.h"
#include "game/register.h"

namespace td {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOptions = "TopCanvas/PausePanel/Box/Options/";

// Every file under a folder with its size and time of last change.
std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string line = e.path().string();
    if (e.is_regular_file())
      line += " " + std::to_string(e.file_size()) + " " + std::to_string(e.last_write_time().time_since_epoch().count());
    out.push_back(line);
  }
  return out;
}

struct OptionsFixture : ::testing::Test {
  static void SetUpTestSuite() { RegisterGameComponents(); }

  // A run with a home and a working folder of its own, so anything saved would show there.
  fs::path scratch = fs::temp_directory_path() / ("td_options_" + std::to_string(::getpid()));
  fs::path oldCwd = fs::current_path();
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 3}};
  PlayerOptions& options = *engine.assets().Get<PlayerOptions>("PlayerOptions");
  Vec2 pointer;

  void SetUp() override {
    fs::create_directories(scratch / "home");
    fs::current_path(scratch);
    ::setenv("HOME", (scratch / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch / "home").c_str(), 1);
  }
  void TearDown() override {
    fs::current_path(oldCwd);
    ::setenv("HOME", oldHome.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(scratch);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  Object* Find(const std::string& path) {
    Object* o = engine.scene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  template <class T>
  T* Control(const std::string& name) {
    Object* o = Find(kOptions + name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  void OpenPause() {
    auto* pause = engine.scene().FindObjectOfType<TempButton>();
    ASSERT_NE(pause, nullptr);
    pause->GetComponent<Button>()->Click();
    engine.Step();
    ASSERT_TRUE(Find("TopCanvas/PausePanel")->activeInHierarchy());
  }
  Vec2 At(const std::string& name, float across) {
    Rect r = Find(kOptions + name)->GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width * across, r.y + r.height / 2};
  }
  void Touch(bool down, Vec2 at) {
    engine.input().SetPointer(down, at);
    engine.Step();
  }
  void Drag(const std::string& slider, float from, float to) {
    Touch(true, At(slider, from));
    Touch(true, At(slider, (from + to) / 2));
    Touch(false, At(slider, to));
  }
  void Tap(const std::string& toggle) {
    Touch(true, At(toggle, 0.5f));
    Touch(false, At(toggle, 0.5f));
  }
  std::string Label(const std::string& name) { return Control<Text>(name)->text; }
  float DrawnSize(const std::string& text) {
    for (const DrawItem& d : BuildDrawList(engine.scene()).items)
      if (d.kind == DrawItem::Kind::UiText && d.text == text) return d.fontSize;
    ADD_FAILURE() << "no text " << text;
    return 0;
  }
};

TEST_F(OptionsFixture, ChangesApplyAtOnceAndLastThroughASceneChangeWithNothingSaved) {
  const std::vector<std::string> dataBefore = Listing(TD_SOURCE_DIR "/data");
  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  Steps(3);
  OpenPause();
  // The controls open on the run's current choices.
  EXPECT_FLOAT_EQ(Control<Slider>("MusicSlider")->value, 100);
  EXPECT_EQ(Label("MusicValue"), "100%");
  EXPECT_TRUE(Control<Toggle>("DamageChartToggle")->isOn);
  EXPECT_EQ(Label("LargeTextToggle/State"), "正常");
  const float titleSize = DrawnSize("暂停");

  Drag("MusicSlider", 0.9f, 0.3f);
  Drag("EffectSlider", 0.5f, 0.0f);
  EXPECT_NEAR(options.musicVolume, 0.3f, 1e-4);
  EXPECT_NEAR(engine.audio().musicVolume(), 0.3f, 1e-4);
  EXPECT_EQ(Label("MusicValue"), "30%");
  EXPECT_FLOAT_EQ(options.effectVolume, 0);
  EXPECT_FLOAT_EQ(engine.audio().effectVolume(), 0);
  EXPECT_EQ(Label("EffectValue"), "0%");

  Tap("LargeTextToggle");
  Tap("ColourBlindToggle");
  Tap("DamageChartToggle");
  EXPECT_TRUE(options.largeText);
  EXPECT_TRUE(options.colourBlindMarks);
  EXPECT_FALSE(options.showDamageChart);
  EXPECT_EQ(Label("LargeTextToggle/State"), "大");
  EXPECT_EQ(Label("ColourBlindToggle/State"), "开");
  EXPECT_EQ(Label("DamageChartToggle/State"), "关");
  EXPECT_FLOAT_EQ(DrawnSize("暂停"), titleSize * 1.2f);

  // To the stage choice and back: the choices hold there too, and the panel opens on them.
  ASSERT_TRUE(engine.LoadScene("Chosestage"));
  Steps(2);
  ASSERT_EQ(engine.scene().name(), "Chosestage");
  EXPECT_NEAR(engine.audio().musicVolume(), 0.3f, 1e-4);
  EXPECT_FLOAT_EQ(engine.textScale(), 1.2f);
  ASSERT_TRUE(engine.LoadScene("stage1"));
  Steps(3);
  OpenPause();
  EXPECT_NEAR(Control<Slider>("MusicSlider")->value, 30, 1e-3);
  EXPECT_FLOAT_EQ(Control<Slider>("EffectSlider")->value, 0);
  EXPECT_TRUE(Control<Toggle>("LargeTextToggle")->isOn);
  EXPECT_TRUE(Control<Toggle>("ColourBlindToggle")->isOn);
  EXPECT_FALSE(Control<Toggle>("DamageChartToggle")->isOn);
  EXPECT_TRUE(Find(std::string(kOptions) + "ColourBlindToggle/Check")->activeSelf());
  EXPECT_FALSE(Find(std::string(kOptions) + "DamageChartToggle/Check")->activeSelf());
  EXPECT_EQ(Label("MusicValue"), "30%");
  EXPECT_FLOAT_EQ(DrawnSize("暂停"), titleSize * 1.2f);

  // A choice made elsewhere in the run shows when the panel next opens.
  Find("TopCanvas/PausePanel")->SetActive(false);
  options.showDamageChart = true;
  OpenPause();
  EXPECT_TRUE(Control<Toggle>("DamageChartToggle")->isOn);
  EXPECT_EQ(Label("DamageChartToggle/State"), "开");

  // Nothing was written: not beside the program, not in the player's home, not in the data.
  EXPECT_TRUE(fs::is_empty(scratch / "home"));
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
  EXPECT_EQ(Listing(TD_SOURCE_DIR "/data"), dataBefore);
}

}  // namespace
}  // namespace td
