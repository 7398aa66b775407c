// The device input screen as shipped: its readouts say "no sensor" until a sensor reports and the
// numbers after, at about ten refreshes a second; a marker sits under every finger for as long
// as the readings show it; the device's back action returns to the stage choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/register.h"

namespace td {
namespace {

struct DeviceScreenFixture : ::testing::Test {
  static void SetUpTestSuite() { RegisterGameComponents(); }
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};
  DeviceReadings& device = engine.input().device();

  void SetUp() override {
    ASSERT_TRUE(engine.LoadSceneNow("DeviceInput")) << engine.lastError();
    engine.Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  std::string TextOf(const char* path) {
    Object* o = engine.scene().Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<missing " + std::string(path) + ">";
  }
  // Markers shown now, with where they stand.
  std::vector<Vec2> Markers() {
    std::vector<Vec2> out;
    Object* parent = engine.scene().Find("Canvas/Markers");
    if (!parent) return out;
    for (Object* m : parent->children())
      if (m->activeSelf()) out.push_back(m->GetComponent<RectTransform>()->anchoredPosition);
    return out;
  }
};

constexpr const char* kAccel = "Canvas/SensorPanel/Accelerometer";
constexpr const char* kGyro = "Canvas/SensorPanel/Gyroscope";
constexpr const char* kAttitude = "Canvas/SensorPanel/Attitude";

TEST_F(DeviceScreenFixture, SensorsReadNoSensorUntilTheyReportThenTheirNumbersAtTheRefreshRate) {
  for (const char* p : {kAccel, kGyro, kAttitude}) EXPECT_EQ(TextOf(p), "no sensor") << p;

  device.SetAccelerometer({0.25f, -9.81f, 1.5f});
  device.SetAttitude({350.f, 12.5f, -45.f});
  engine.Step();
  Frames(6);  // within one refresh
  std::string accel = TextOf(kAccel), attitude = TextOf(kAttitude);
  for (const char* n : {"+0.25", "-9.81", "+1.50", "#1"}) EXPECT_NE(accel.find(n), std::string::npos) << accel;
  for (const char* n : {"alpha", "+350.00", "+12.50", "-45.00"}) EXPECT_NE(attitude.find(n), std::string::npos) << attitude;
  EXPECT_EQ(TextOf(kGyro), "no sensor");  // the one that never reported

  // A reading every frame changes the text only at the next refresh, not every frame.
  std::vector<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    device.SetAccelerometer({static_cast<float>(i), 0, 0});
    engine.Step();
    if (seen.empty() || seen.back() != TextOf(kAccel)) seen.push_back(TextOf(kAccel));
  }
  EXPECT_GE(seen.size(), 2u);
  EXPECT_LE(seen.size(), 3u);
  Frames(6);
  accel = TextOf(kAccel);
  for (const char* n : {"+11.00", "#13"}) EXPECT_NE(accel.find(n), std::string::npos) << accel;
}

TEST_F(DeviceScreenFixture, EveryFingerIsListedCountedAndMarkedWhereItTouches) {
  EXPECT_EQ(TextOf("Canvas/TouchPanel/Fingers"), "0");
  EXPECT_TRUE(Markers().empty());

  device.SetTouch(7, TouchPhase::Began, {400, 300});
  device.SetTouch(-1, TouchPhase::Began, {1500, 900});
  engine.Step();
  std::vector<Vec2> marks = Markers();
  ASSERT_EQ(marks.size(), 2u);  // markers follow from the first frame, before the texts refresh
  EXPECT_EQ(marks[0], (Vec2{400, 300}));
  EXPECT_EQ(marks[1], (Vec2{1500, 900}));
  Frames(6);
  EXPECT_EQ(TextOf("Canvas/TouchPanel/Fingers"), "2");
  std::string list = TextOf("Canvas/TouchPanel/Touches");
  EXPECT_NE(list.find("#7   x    400   y    300   stationary"), std::string::npos) << list;
  EXPECT_NE(list.find("#-1   x   1500   y    900"), std::string::npos) << list;

  device.SetTouch(7, TouchPhase::Moved, {640, 360});
  device.SetTouch(-1, TouchPhase::Ended, {1500, 900});
  engine.Step();
  marks = Markers();
  ASSERT_EQ(marks.size(), 2u);  // the lifted finger keeps its marker for its last frame
  EXPECT_EQ(marks[0], (Vec2{640, 360}));
  engine.Step();
  EXPECT_EQ(Markers().size(), 1u);
  Frames(6);
  EXPECT_EQ(TextOf("Canvas/TouchPanel/Fingers"), "1");

  device.CancelAllTouches();
  Frames(8);
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(TextOf("Canvas/TouchPanel/Fingers"), "0");
  EXPECT_EQ(TextOf("Canvas/TouchPanel/Touches").substr(0, 2), "-\n");
}

TEST_F(DeviceScreenFixture, TheDevicesBackActionReturnsToTheStageChoice) {
  engine.input().PressBack();
  Frames(2);
  EXPECT_EQ(engine.scene().name(), "Chosestage");
}

}  // namespace
}  // namespace td
