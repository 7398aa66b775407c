// The instrument music: a track fades in while a tower of its kind stands on the board and out
// when none does; the fade-in's rise is measured against two seconds whatever the fade length.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "game/towers/instruments/InstrumentMusicPlay.h"
#include "game/towers/instruments/brass.h"
#include "tests/towers/core_fixture.h"

namespace td::testing_core {
namespace {

struct MusicFixture : CoreFixture {
  BrassMusicPlay* player = nullptr;
  AudioSource* track = nullptr;

  MusicFixture() {
    Object* o = scene().CreateObject("BrassMusic");
    track = o->AddComponent<AudioSource>();
    track->loop = true;
    track->volume = 0;
    player = o->AddComponent<BrassMusicPlay>();
  }

  TowerDefault& Brass(bool onBench) {
    auto* d = MakeTower<BrassTower>({0, 0, 0})->object().GetComponent<TowerDefault>();
    d->isDown = onBench;
    return *d;
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(MusicFixture, ATowerOnTheBoardFadesTheTrackInOverTwoSecondsAndASecondChangesNothing) {
  Frames(2);
  Brass(false);
  Seconds(1);
  EXPECT_NEAR(track->volume, 0.1f, 0.01f);
  EXPECT_TRUE(player->isplaying);
  Brass(false);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(track->volume, InstrumentMusicPlay::kPlayVolume);
  Seconds(3);
  EXPECT_FLOAT_EQ(track->volume, InstrumentMusicPlay::kPlayVolume);
}

TEST_F(MusicFixture, TheLastTowerLeavingTheBoardFadesTheTrackOut) {
  TowerDefault& only = Brass(false);
  Seconds(2.5f);
  ASSERT_FLOAT_EQ(track->volume, InstrumentMusicPlay::kPlayVolume);
  only.isDown = true;  // back on the bench
  Seconds(1);
  EXPECT_GT(track->volume, 0);
  EXPECT_LT(track->volume, InstrumentMusicPlay::kPlayVolume);
  EXPECT_FALSE(player->isplaying);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(track->volume, 0);
}

TEST_F(MusicFixture, ABenchTowerNeverStartsTheTrack) {
  track->volume = 0.15f;  // a configured start volume fades away too
  Brass(true);
  Seconds(3);
  EXPECT_FLOAT_EQ(track->volume, 0);
  EXPECT_FALSE(player->isplaying);
}

TEST_F(MusicFixture, ALongerFadeStillRisesInTwoSecondsButFallsOverItsLength) {
  player->fadeDuration = 4;
  TowerDefault& only = Brass(false);
  Seconds(2.05f);
  EXPECT_FLOAT_EQ(track->volume, InstrumentMusicPlay::kPlayVolume);
  Seconds(2.1f);
  only.isDown = true;
  Seconds(2);
  EXPECT_NEAR(track->volume, 0.1f, 0.01f);
  Seconds(2.2f);
  EXPECT_FLOAT_EQ(track->volume, 0);
}

}  // namespace
}  // namespace td::testing_core
