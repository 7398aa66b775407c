// Every clip the data names and every music track can be made, sounds, and stays in range; the
// tracks loop together.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "sound/sound.h"
#include "tests/common/name_list.h"

namespace td {
namespace {

std::vector<std::string> DataSoundNames() { return DataNameList("sounds.txt"); }

struct Level {
  int peak = 0;          // of 32767
  double rms = 0;
  size_t clipped = 0;    // samples at full scale
};
Level Measure(const Pcm& pcm) {
  Level l;
  double sum = 0;
  for (int16_t s : pcm.samples) {
    const int a = std::abs(int(s));
    l.peak = std::max(l.peak, a);
    if (a >= 32767) ++l.clipped;
    sum += double(s) * s;
  }
  l.rms = pcm.samples.empty() ? 0 : std::sqrt(sum / double(pcm.samples.size()));
  return l;
}

TEST(SoundBook, MakesEveryClipTheDataNamesAudibleAndInRange) {
  const auto names = DataSoundNames();
  ASSERT_FALSE(names.empty());
  SoundBook book;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(IsKnownSound(name)) << "data/sounds.txt names a sound we do not make";
    const Pcm* pcm = book.Get(name);
    ASSERT_NE(pcm, nullptr);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->sampleRate, 44100);
    const Level l = Measure(*pcm);
    EXPECT_EQ(l.clipped, 0u);
    EXPECT_GT(l.rms, 100);
    if (name.rfind("music_", 0) == 0) {
      // Instrument tracks loop and play together, so each stays below a clip's level.
      EXPECT_TRUE(pcm->loop);
      EXPECT_NEAR(pcm->Seconds(), 16.0, 0.01);
      EXPECT_LE(l.peak, 16384 + 600);
    } else {
      EXPECT_FALSE(pcm->loop);
      EXPECT_GE(pcm->Seconds(), 0.02);
      EXPECT_LE(pcm->Seconds(), 3.0);
      EXPECT_NEAR(l.peak, 16384, 600);  // about -6 dBFS
    }
    EXPECT_EQ(book.Get(name), pcm) << "made again instead of cached";
  }
}

TEST(SoundBook, EveryNameItListsIsMadeAndSounds) {
  SoundBook book;
  const auto t0 = std::chrono::steady_clock::now();
  book.MakeAll();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const auto names = book.Names();
  std::printf("MakeAll: %.0f ms for %zu sounds\n", ms, names.size());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name twice";
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const Pcm* pcm = book.Get(name);
    ASSERT_NE(pcm, nullptr);
    const Level l = Measure(*pcm);
    EXPECT_EQ(l.clipped, 0u);
    EXPECT_GT(l.rms, 50);
    // The first and last samples are quiet: no click when a clip starts or ends.
    if (!pcm->loop) {
      EXPECT_LT(std::abs(int(pcm->samples.front())), 2000);
      EXPECT_LT(std::abs(int(pcm->samples.back())), 2000);
    }
  }
}

TEST(SoundBook, SameNameSameSamplesInEveryBook) {
  SoundBook a, b;
  for (const std::string name : {"sfx_clock_tick", "sfx_rifle_fire", "music_drum"}) {
    ASSERT_NE(a.Get(name), nullptr) << name;
    EXPECT_EQ(a.Get(name)->samples, b.Get(name)->samples) << name;
  }
}

TEST(SoundBook, RefusesUnknownNames) {
  SoundBook book;
  for (const std::string name : {"", "sfx_", "sfx_nothing_fire", "music_kazoo", "MUSIC_BASS",
                                 "sfx_rifle_fire ", "sfx_rifle_tick"}) {
    EXPECT_FALSE(IsKnownSound(name)) << name;
    EXPECT_FALSE(book.Has(name)) << name;
    EXPECT_EQ(book.Get(name), nullptr) << name;
  }
}

TEST(Music, EightTracksOfOneLengthThatLoopTogetherWithoutClipping) {
  const auto& names = MusicTrackNames();
  const std::set<std::string> expected = {
      "music_guitar", "music_bass",      "music_brass",    "music_drum",
      "music_piano",  "music_violin",    "music_harmonica", "music_electronic"};
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);

  SoundBook book;
  const size_t frames = size_t(kMusicSeconds * 44100);
  std::vector<const Pcm*> tracks;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const Pcm* pcm = book.Get(name);
    ASSERT_NE(pcm, nullptr);
    EXPECT_TRUE(pcm->loop);
    EXPECT_EQ(pcm->channels, 1);
    ASSERT_EQ(pcm->samples.size(), frames);
    EXPECT_GT(Measure(*pcm).rms, 300);
    tracks.push_back(pcm);
  }
  // A frame of the full mix on one side, each track panned as the player pans it.
  auto mixed = [&](size_t i, int side) {
    float sum = 0;
    for (const Pcm* t : tracks) sum += t->samples[i] * (side == 0 ? t->LeftGain() : t->RightGain());
    return sum;
  };
  // All of them at once, and the worst sample of the full mix, stay below full scale.
  float mixPeak = 0;
  for (size_t i = 0; i < frames; ++i)
    for (int side = 0; side < 2; ++side) mixPeak = std::max(mixPeak, std::fabs(mixed(i, side)));
  EXPECT_LT(mixPeak, 32767);
  EXPECT_GT(mixPeak, 8000);

  // Seamless: the jump from the last sample to the first is no bigger than the track's own
  // largest step between neighbours.
  for (size_t k = 0; k < tracks.size(); ++k) {
    SCOPED_TRACE(names[k]);
    const auto& s = tracks[k]->samples;
    int maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
  }

  // For listening: all tracks mixed, written into the build dir when asked for.
  if (const char* path = std::getenv("TD_MUSIC_WAV")) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(frames * 4);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2);
    u32(44100), u32(44100 * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
    for (size_t i = 0; i < frames; ++i)
      for (int side = 0; side < 2; ++side) u16(uint16_t(int16_t(std::lround(mixed(i, side)))));
  }
}

}  // namespace
}  // namespace td
