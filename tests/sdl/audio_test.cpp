// The loop mixer: looping tracks kept as one channel are panned, scaled and wrapped as they are
// mixed into the device's frames.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/audio.h"

namespace td::sdl {
namespace {

TEST(LoopMixer, PansScalesAndWrapsEachTrack) {
  const std::vector<int16_t> a = {1000, 2000, 3000}, b = {-400, 400};
  LoopMixer mixer;
  mixer.Start(1, {a.data(), a.size(), 1.0f, 0.5f}, 1.0f);  // panned to the left
  mixer.Start(2, {b.data(), b.size(), 1.0f, 1.0f}, 0.5f);  // centred, at half volume
  std::vector<int16_t> out(5 * 2, 7);
  mixer.Mix(out.data(), 5, 2);
  // Track 1 wraps after three frames, track 2 after two.
  EXPECT_EQ(out, (std::vector<int16_t>{800, 300, 2200, 1200, 2800, 1300, 1200, 700, 1800, 800}));

  // Both sides averaged on a one-channel device; silence after the left and right of more.
  mixer.Stop(2);
  mixer.SetMaster(0.5f);
  std::vector<int16_t> mono(2);
  mixer.Mix(mono.data(), 2, 1);  // frames 5 and 6 of track 1: 3000 and 1000
  EXPECT_EQ(mono, (std::vector<int16_t>{1125, 375}));
  mixer.SetVolume(1, 2.0f);  // volumes stay within 0..1
  std::vector<int16_t> quad(4, 7);
  mixer.Mix(quad.data(), 1, 4);
  EXPECT_EQ(quad, (std::vector<int16_t>{1000, 500, 0, 0}));
}

TEST(LoopMixer, LoudTracksTogetherClipAtFullScaleInsteadOfWrapping) {
  const std::vector<int16_t> loud = {30000, -30000};
  LoopMixer mixer;
  mixer.Start(1, {loud.data(), loud.size(), 1.0f, 1.0f}, 1.0f);
  mixer.Start(2, {loud.data(), loud.size(), 1.0f, 1.0f}, 1.0f);
  std::vector<int16_t> out(4);
  mixer.Mix(out.data(), 2, 2);
  EXPECT_EQ(out, (std::vector<int16_t>{32767, 32767, -32768, -32768}));
}

}  // namespace
}  // namespace td::sdl
