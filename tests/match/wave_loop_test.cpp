// The wave loop and the preparation phase: payout, spawn timing, skipping, the end of a wave and
// of the stage, and a whole small stage loaded from data.
#include "engine/core/components.h"
#include "game/match/EnemySpawner.h"
#include "game/match/ItemChoice.h"
#include "game/match/LevelupButton.h"
#include "game/match/PreparationTimer.h"
#include "game/match/RefrashButton.h"
#include "game/match/skipbutton.h"
#include "tests/match/match_fixture.h"

namespace td {
namespace {

// The item choice on the spawner's object is told the wave just cleared.
struct FakeItemChoice : ItemChoice {
  // Wave indexes in the order the spawner reported them. They count from 0, unlike gd.nowwave,
  // which counts from 1.
  std::vector<int> offers;
  void OfferAfterWave(int wavenum) override { offers.push_back(wavenum); }
};

// Tests call Stage, usually skip the countdown, then step by hand. A one-enemy wave takes three
// frames from there: one spawns the enemy, the step inside KillAll removes it, and one more lets
// the loop see the empty field and pay out.
struct WaveLoop : MatchFixture {
  EnemySpawner* spawner = nullptr;
  PreparationTimer* timer = nullptr;
  // A template outside the scene, so Enemies() does not count it and it can be spawned again after
  // ResetScene.
  Object* enemy = Template("walker", "Enemy");
  // Stage reads this flag, so set it before calling Stage.
  bool withItemChoice = false;

  // A stage with one wave per entry of `counts`, each of that many enemies at `rate` per second.
  void Stage(std::vector<int> counts, float rate = 2) {
    scene().CreateObject("SpawnPoint")->SetTag("SpawnPoint");
    timer = Add<PreparationTimer>("Timer");
    spawner = Add<EnemySpawner>("Spawner");
    spawner->preparationTimer = timer;
    if (withItemChoice) spawner->object().AddComponent<FakeItemChoice>();
    for (size_t w = 0; w < counts.size(); ++w) {
      Wave wave;
      wave.spawnRate = rate;
      // Wave 0 pays 1, wave 1 pays 2 and so on, so a payout shows which wave was cleared.
      wave.waveMoney = static_cast<int>(w) + 1;
      wave.enemyPrefabs.assign(static_cast<size_t>(counts[w]), enemy);
      spawner->waves.push_back(wave);
    }
    // The components start in this frame, which also takes 1/60 s off the countdown.
    engine.Step();
  }
  int Enemies() { return static_cast<int>(FindGameObjectsWithTag("Enemy").size()); }
  // Destruction takes effect at the end of the frame, so the wave is still open when this returns.
  // Callers need one more step before they check the payout.
  void KillAll() {
    for (Object* e : FindGameObjectsWithTag("Enemy")) Destroy(e);
    engine.Step();
  }
};

TEST_F(WaveLoop, ClearedWavePaysInterestAndWaveMoney) {
  auto* s = Add<EnemySpawner>("Spawner");
  s->waves.resize(1);
  s->waves[0].waveMoney = 3;
  struct Case {
    // Interest is one per full ten held, capped at 5, and is worked out before the wave money of 3
    // is added: 49 gives 49 + 4 + 3 = 56, while 300 gives 300 + 5 + 3 = 308.
    int money, after;
  } cases[] = {{0, 3}, {9, 12}, {10, 14}, {49, 56}, {50, 58}, {300, 308}};
  for (const Case& c : cases) {
    gd.Money = c.money;
    s->GetMoneyAndLevel(0);
    EXPECT_EQ(gd.Money, c.after) << "money " << c.money;
  }
  // A wave index the stage does not have pays the interest only.
  gd.Money = 20;
  // Interest on 20 is 2, and no wave money is added.
  s->GetMoneyAndLevel(4);
  EXPECT_EQ(gd.Money, 22);
}

TEST_F(WaveLoop, PayoutGrantsTheWaveExperienceFirst) {
  auto* s = Add<EnemySpawner>("Spawner");
  s->waves.resize(1);
  s->levelup = Add<LevelupButton>("Experience");
  // A cleared wave is worth 2 experience, exactly the 2 that level 2 asks for, so level 3 starts
  // with 0 of 6.
  s->GetMoneyAndLevel(0);  // fresh record: level 2 with 0 of 2
  EXPECT_EQ(gd.Level, 3);
  EXPECT_EQ(gd.exe, 0);
  EXPECT_EQ(gd.Maxexe, 6);
}

TEST_F(WaveLoop, NothingSpawnsDuringPreparation) {
  Stage({1});
  EXPECT_TRUE(gd.ispreparing);
  EXPECT_FLOAT_EQ(gd.prepartime, 30 - 1 / 60.f);
  EXPECT_EQ(gd.nowwave, 1);
  EXPECT_EQ(gd.totalwave, 1);
  // Ten seconds of game time, well inside the thirty-second phase.
  Steps(600);
  EXPECT_EQ(Enemies(), 0);
  // Paused, the countdown stands still.
  float left = gd.prepartime;
  engine.clock().SetTimeScale(0);
  Steps(100);
  EXPECT_EQ(gd.prepartime, left);
  EXPECT_TRUE(gd.ispreparing);
}

TEST_F(WaveLoop, PhaseRunsOutAfterThirtySecondsOfGameTime) {
  for (float speed : {1.f, 2.f}) {
    engine.ResetScene();
    Stage({1});
    engine.clock().SetTimeScale(speed);
    // At double speed each frame takes 2/60 s off the countdown, so 900 frames do the work of
    // 1800.
    int frames = static_cast<int>(30 * 60 / speed);
    // Stopping three frames early and then stepping six brackets the end of the phase, so rounding
    // in the summed frame times cannot decide the result.
    Steps(frames - 3);
    EXPECT_TRUE(gd.ispreparing) << "speed " << speed;
    EXPECT_EQ(Enemies(), 0);
    Steps(6);
    EXPECT_FALSE(gd.ispreparing) << "speed " << speed;
    EXPECT_EQ(Enemies(), 1);
  }
}

TEST_F(WaveLoop, EnemiesComeOneAfterAnotherAtTheSpawnRate) {
  struct Case {
    int count;
    float rate;
    // The gap is 60 / rate frames: 30 at rate 2 and 120 at rate 0.5. The first enemy comes without
    // a wait.
    std::vector<int> appearFrames;  // frames after the phase ends
  } cases[] = {{1, 2, {0}}, {3, 2, {0, 30, 60}}, {2, 0.5f, {0, 120}}};
  for (const Case& c : cases) {
    engine.ResetScene();
    Stage({c.count}, c.rate);
    timer->SkipCountdown();
    std::vector<int> seen;
    // Running to frame 200 leaves room after the last expected spawn, so a surplus enemy would
    // show up in the list.
    for (int f = 0; f <= 200; ++f) {
      int before = Enemies();
      engine.Step();
      for (int k = before; k < Enemies(); ++k) seen.push_back(f);
    }
    EXPECT_EQ(seen, c.appearFrames) << c.count << " at " << c.rate;
    for (Object* e : FindGameObjectsWithTag("Enemy")) {
      EXPECT_EQ(e->name, "walker(Clone)");
      EXPECT_EQ(e->position(), FindWithTag("SpawnPoint")->position());
    }
  }
}

TEST_F(WaveLoop, ClearedWaveRunsTheEndStepsAndTheNextCountdown) {
  Stage({1, 2});
  auto* shop = Add<RefrashButton>("Refresh");
  shop->RefreshParent = scene().CreateObject("Row");
  // Each tier needs a card, because a draw from an empty tier leaves its slot empty and the count
  // of five would then depend on the odds.
  Object* card = Template("card");
  for (auto* tier : {&shop->TowerButton1, &shop->TowerButton2, &shop->TowerButton3, &shop->TowerButton4,
                     &shop->TowerButton5})
    *tier = {card};
  spawner->Refrash = shop;
  spawner->levelup = Add<LevelupButton>("Experience");
  // The shop and the experience button were added after Stage, so they need a frame to start
  // before the wave runs.
  engine.Step();
  timer->SkipCountdown();
  engine.Step();
  ASSERT_EQ(Enemies(), 1);
  // Dying and invisible enemies do not hold the wave open.
  scene().CreateObject("ghost")->SetTag("InvisableEnemy");
  // KillAll removes only objects tagged Enemy, so the ghost and this corpse are still in the scene
  // when the wave closes.
  scene().CreateObject("corpse")->SetTag("Dyingenemy");
  Steps(30);
  EXPECT_EQ(gd.Money, 5);
  KillAll();      // gone at the end of that frame
  engine.Step();  // the loop sees the field empty
  EXPECT_EQ(gd.Money, 5 + 0 + 1);
  EXPECT_EQ(gd.exe, 0);
  EXPECT_EQ(gd.Level, 3);
  EXPECT_EQ(shop->RefreshParent->childCount(), 5u);  // the free refresh
  EXPECT_TRUE(gd.ispreparing);
  EXPECT_FLOAT_EQ(gd.prepartime, 30);
  // The spawner's index counts from 0 and the record's number from 1, so both now point at the
  // second wave.
  EXPECT_EQ(spawner->nowWave, 1);
  EXPECT_EQ(gd.nowwave, 2);
  EXPECT_FALSE(gd.isover);
}

TEST_F(WaveLoop, LastWaveStillPaysAndCountsDownAndWinsInTheSameStep) {
  Stage({1});
  timer->SkipCountdown();
  engine.Step();
  KillAll();
  engine.Step();
  EXPECT_TRUE(gd.isover);
  EXPECT_EQ(gd.Money, 6);
  EXPECT_TRUE(gd.ispreparing);
  EXPECT_FLOAT_EQ(gd.prepartime, 30);
  EXPECT_EQ(spawner->nowWave, 1);
  // The index moves past the last wave, but the displayed number stays at the stage's total.
  EXPECT_EQ(gd.nowwave, 1);
}

TEST_F(WaveLoop, EmptyWaveEndsAtOnceAndAStageWithoutWavesIsWon) {
  Stage({0, 1});
  timer->SkipCountdown();
  // With nothing to spawn or wait for, the wave closes without a kill, and the preparation for
  // wave 2 begins.
  Steps(2);
  EXPECT_EQ(gd.nowwave, 2);
  EXPECT_TRUE(gd.ispreparing);

  engine.ResetScene();
  Stage({});
  EXPECT_TRUE(gd.isover);
}

TEST_F(WaveLoop, SkipControlEndsThePhaseAndGoes) {
  Object* skip = Template("Skip");
  skip->AddComponent<RectTransform>();
  skip->AddComponent<Button>();
  auto* sb = skip->AddComponent<skipbutton>();
  sb->gameData = &gd;
  Object* seconds = Object::CreateDetached("Seconds").release();
  // The detached text is released from its owner above, so the fixture's template list takes it
  // over and keeps it alive for the whole test.
  templates.emplace_back(seconds);
  seconds->AddComponent<Text>();
  sb->countdownText = seconds->GetComponent<Text>();

  scene().CreateObject("SpawnPoint")->SetTag("SpawnPoint");
  timer = Add<PreparationTimer>("Timer");
  timer->countdownPanel = scene().CreateObject("CountdownPanel");
  timer->skipButton = skip;
  spawner = Add<EnemySpawner>("Spawner");
  spawner->waves.push_back(Wave{{enemy}, 1, 0});
  engine.Step();
  ASSERT_TRUE(timer->buttonObj);
  Object* control = timer->buttonObj.get();
  EXPECT_EQ(control->parent(), timer->countdownPanel.get());
  // The timer's placement holds only until the control's own first frame, which moves it to (860,
  // 360).
  EXPECT_EQ(control->GetComponent<RectTransform>()->anchoredPosition, (Vec2{876, 373}));
  engine.Step();  // the control's own first frame
  EXPECT_EQ(control->GetComponent<RectTransform>()->anchoredPosition, (Vec2{860, 360}));
  // Held as a Ref because the step after the click destroys the control. The Ref then tests false,
  // whereas the raw control pointer must not be used after that step.
  Ref<skipbutton> label = control->GetComponent<skipbutton>();
  EXPECT_EQ(label->countdownText->text, "30");

  control->GetComponent<Button>()->Click();
  EXPECT_FALSE(gd.ispreparing);
  EXPECT_EQ(gd.prepartime, 0);
  engine.Step();
  EXPECT_EQ(Enemies(), 1);  // wave 1 on the loop's next frame
  EXPECT_FALSE(timer->buttonObj);
  EXPECT_FALSE(label);
}

TEST_F(WaveLoop, SkipLabelShowsWholeSecondsRoundedUp) {
  auto* sb = Add<skipbutton>("Skip");
  sb->countdownText = Label();
  struct Case {
    float left;
    const char* shown;
  } cases[] = {{29.2f, "30"}, {30, "30"}, {0.4f, "1"}, {0, "0"}, {-0.01f, "0"}};
  for (const Case& c : cases) {
    gd.prepartime = c.left;
    sb->UpdateCountdownText();
    EXPECT_EQ(sb->countdownText->text, c.shown) << c.left;
  }
}

TEST_F(WaveLoop, ItemChoiceHearsOfEveryClearedWave) {
  withItemChoice = true;
  Stage({1, 1});
  auto* choice = spawner->GetComponent<FakeItemChoice>();
  for (int w = 0; w < 2; ++w) {
    timer->SkipCountdown();
    engine.Step();
    KillAll();
    engine.Step();
  }
  // The last wave is reported too, although clearing it wins the stage.
  EXPECT_EQ(choice->offers, (std::vector<int>{0, 1}));
}

TEST_F(WaveLoop, StageFromDataResetsTheRecordAndPlaysToTheWin) {
  // Whatever an earlier stage left behind.
  gd.Level = 7;
  gd.exe = 33;
  gd.Money = 140;
  gd.PlayerHealth = -1;
  gd.isclock = true;
  gd.gamespeed = 2;
  gd.isover = true;
  gd.odds1 = 0.19f;
  gd.odds4 = 0.99f;
  ASSERT_TRUE(engine.LoadSceneNow("Stage")) << engine.lastError();
  engine.Step();
  EXPECT_EQ(gd.Level, 2);
  EXPECT_EQ(gd.exe, 0);
  EXPECT_EQ(gd.Maxexe, 2);
  EXPECT_EQ(gd.Money, 5);
  EXPECT_EQ(gd.PlayerHealth, 5);
  EXPECT_FALSE(gd.isclock);
  EXPECT_EQ(gd.gamespeed, 1);
  EXPECT_FALSE(gd.isover);
  EXPECT_FLOAT_EQ(gd.stageEnemyHealthAdd, 0.5f);
  EXPECT_EQ(gd.odds1, 1);
  EXPECT_EQ(gd.odds4, 0);
  EXPECT_EQ(engine.clock().timeScale(), 1);
  EXPECT_EQ(FindObject("Row")->childCount(), 5u);
  EXPECT_EQ(FindObject("WaveLabel")->GetComponent<Text>()->text, "1/2波");
  EXPECT_FALSE(FindObject("Developer"));

  auto* spawnerObj = FindObject("Spawner");
  EXPECT_EQ(spawnerObj->GetComponent<EnemySpawner>()->waypoints.size(), 2u);
  for (int wave = 0; wave < 2; ++wave) {
    engine.Step();  // the skip control's first frame
    ASSERT_TRUE(FindObject("Skip(Clone)"));
    FindObject("Skip(Clone)")->GetComponent<Button>()->Click();
    // These frames must cover every spawn of the wave. With enemies still to come, KillAll would
    // not clear it and the next pass would find no skip control.
    Steps(40);
    for (Object* e : FindGameObjectsWithTag("Enemy")) EXPECT_EQ(e->position(), (Vec3{-9, 3, 0}));
    KillAll();
    engine.Step();
  }
  // 5 + 0 + 2 after wave 1, then 7 + 0 + 3.
  EXPECT_EQ(gd.Money, 10);
  EXPECT_TRUE(gd.isover);
  // The win is recorded in the step that clears the last wave; the panel and the stopped clock are
  // checked one frame later.
  engine.Step();
  EXPECT_TRUE(FindObject("Win"));
  EXPECT_EQ(engine.clock().timeScale(), 0);
}

}  // namespace
}  // namespace td
