// Every button a player can press, and every slider a finger drags, is big enough for a finger:
// at least 48 x 48 pixels on a 1280 x 720 phone screen, which is 72 x 72 on the 1920 x 1080
// layout the data is written for.
// Checked on every scene as shipped (buttons under hidden panels too, since they can be shown)
// and on every template that carries a button, instantiated under a screen canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/templates.h"
#include "engine/ui/ui.h"
#include "game/register.h"

namespace td {
namespace {

constexpr float kPhoneScale = 1280.f / 1920.f;
constexpr float kMinPhonePixels = 48;

std::string PathOf(const Object& o) {
  std::string path = o.name;
  for (const Object* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// One line per button under `root` (or in the whole scene when null) that is too small.
std::vector<std::string> SmallButtons(Scene& scene, const std::string& where, const Object* root) {
  std::vector<std::string> out;
  for (Object* o : scene.objects()) {
    auto* slider = o->GetComponent<Slider>();
    bool target = o->GetComponent<Button>() || (slider && slider->interactable);  // a finger drags a slider too
    if (o->isTemplate() || !target) continue;
    if (root) {
      const Object* p = o;
      while (p && p != root) p = p->parent();
      if (!p) continue;
    }
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    Rect r = rt->ScreenRect();
    float w = r.width * kPhoneScale, h = r.height * kPhoneScale;
    if (w + 1e-3f >= kMinPhonePixels && h + 1e-3f >= kMinPhonePixels) continue;
    char line[512];
    std::snprintf(line, sizeof line, "%s: %s is %.0f x %.0f px at 1280x720 (%.0f x %.0f on the 1920x1080 layout)",
                  where.c_str(), PathOf(*o).c_str(), std::round(w), std::round(h), r.width, r.height);
    out.push_back(line);
  }
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

class TouchTargets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameComponents(); }
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};
};

TEST_F(TouchTargets, EveryButtonOfEverySceneFitsAFinger) {
  std::vector<std::string> scenes;
  for (const auto& f : std::filesystem::directory_iterator(TD_SOURCE_DIR "/data/scenes"))
    if (f.path().extension() == ".json") scenes.push_back(f.path().stem().string());
  ASSERT_FALSE(scenes.empty());
  std::vector<std::string> small;
  for (const std::string& name : scenes) {
    ASSERT_TRUE(engine.LoadSceneNow(name)) << engine.lastError();
    engine.Step();  // behaviours that build their UI on start have done so
    auto found = SmallButtons(engine.scene(), name, nullptr);
    small.insert(small.end(), found.begin(), found.end());
  }
  EXPECT_TRUE(small.empty()) << Joined(small);
}

TEST_F(TouchTargets, EveryTemplateButtonFitsAFinger) {
  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  Object* canvas = nullptr;
  for (Object* o : engine.scene().roots())
    if (o->GetComponent<Canvas>() && !o->GetComponent<Canvas>()->isWorldSpace()) canvas = o;
  ASSERT_NE(canvas, nullptr);
  std::vector<std::string> small;
  int withButtons = 0;
  for (const std::string& name : engine.templates().Names()) {
    std::string error;
    Object* tmpl = engine.templates().Get(name, &error);
    ASSERT_NE(tmpl, nullptr) << error;
    if (!tmpl->GetComponentInChildren<Button>(true)) continue;
    ++withButtons;
    // Screen pieces go under the screen canvas; world pieces (a tower with a button on a canvas of
    // its own in the world) stand in the world and are measured through the camera.
    Object* made = tmpl->GetComponent<RectTransform>() ? engine.Instantiate(*tmpl, {}, 0, canvas)
                                                         : engine.Instantiate(*tmpl, {}, 0);
    auto found = SmallButtons(engine.scene(), "templates/" + name, made);
    small.insert(small.end(), found.begin(), found.end());
  }
  EXPECT_GT(withButtons, 0);
  EXPECT_TRUE(small.empty()) << Joined(small);
}

}  // namespace
}  // namespace td
