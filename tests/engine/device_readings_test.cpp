// Every finger and the motion sensors as the device reports them: what each frame shows of a
// finger's life, and a sensor that has or has not reported.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/device_readings.h"

namespace td {
namespace {

using P = TouchPhase;

// The points one frame shows, as (id, phase).
std::vector<std::pair<int64_t, P>> Frame(DeviceReadings& d) {
  d.NewFrame();
  std::vector<std::pair<int64_t, P>> out;
  for (const auto& p : d.touches()) out.emplace_back(p.id, p.phase);
  return out;
}

using Shown = std::vector<std::pair<int64_t, P>>;

TEST(DeviceReadings, AFingerBeginsRestsMovesAndLiftsEachPhaseShownOnce) {
  DeviceReadings d;
  d.SetTouch(4, P::Began, {100, 200});
  d.SetTouch(4, P::Moved, {110, 200});  // moved before any frame: still its first, began
  EXPECT_EQ(Frame(d), (Shown{{4, P::Began}}));
  EXPECT_EQ(d.touches()[0].position.x, 110);
  EXPECT_EQ(d.fingerCount(), 1);
  EXPECT_EQ(Frame(d), (Shown{{4, P::Stationary}}));  // nothing reported since
  d.SetTouch(4, P::Moved, {300, 400});
  EXPECT_EQ(Frame(d), (Shown{{4, P::Moved}}));
  EXPECT_EQ(d.touches()[0].position.y, 400);
  EXPECT_EQ(Frame(d), (Shown{{4, P::Stationary}}));
  d.SetTouch(4, P::Ended, {300, 400});
  EXPECT_EQ(Frame(d), (Shown{{4, P::Ended}}));  // the lift shows for one frame
  EXPECT_EQ(d.fingerCount(), 0);
  EXPECT_EQ(Frame(d), Shown{});
}

TEST(DeviceReadings, AQuickTapBetweenTwoFramesStillShowsForOneFrame) {
  DeviceReadings d;
  d.SetTouch(1, P::Began, {10, 10});
  d.SetTouch(1, P::Ended, {10, 10});
  EXPECT_EQ(Frame(d), (Shown{{1, P::Ended}}));
  EXPECT_EQ(d.fingerCount(), 0);
  EXPECT_EQ(Frame(d), Shown{});
}

TEST(DeviceReadings, CancelEndsEveryFingerAndAReusedIdIsANewFinger) {
  DeviceReadings d;
  d.SetTouch(1, P::Began, {10, 10});
  d.SetTouch(2, P::Began, {20, 20});
  Frame(d);
  EXPECT_EQ(d.fingerCount(), 2);
  d.CancelAllTouches();
  EXPECT_EQ(Frame(d), (Shown{{1, P::Canceled}, {2, P::Canceled}}));
  EXPECT_EQ(d.fingerCount(), 0);
  EXPECT_EQ(Frame(d), Shown{});

  // Lifted and down again under the same id before the next frame: one new finger, not two.
  d.SetTouch(3, P::Began, {1, 1});
  Frame(d);
  d.SetTouch(3, P::Ended, {1, 1});
  d.SetTouch(3, P::Began, {50, 60});
  EXPECT_EQ(Frame(d), (Shown{{3, P::Began}}));
  EXPECT_EQ(d.touches()[0].position.x, 50);
  EXPECT_EQ(d.fingerCount(), 1);
}

TEST(DeviceReadings, ASensorIsAvailableOnlyOnceItReportsAndCountsItsReadings) {
  DeviceReadings d;
  EXPECT_FALSE(d.accelerometer().available);
  EXPECT_FALSE(d.gyroscope().available);
  EXPECT_FALSE(d.attitude().available);
  d.SetGyroscope({1, 2, 3});
  d.SetGyroscope({4, 5, 6});
  EXPECT_TRUE(d.gyroscope().available);
  EXPECT_EQ(d.gyroscope().count, 2u);
  EXPECT_EQ(d.gyroscope().value.z, 6);
  EXPECT_FALSE(d.accelerometer().available);
  EXPECT_FALSE(d.attitude().available);
}

}  // namespace
}  // namespace td
