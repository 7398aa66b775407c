// The head-up display, pause and speed, the shop toggle, the tutorial, the end screens and the
// menu buttons.
#include "engine/audio/audio.h"
#include "game/match/EnemyBookButtons.h"
#include "game/match/HudLabels.h"
#include "game/match/MenuButtons.h"
#include "game/match/SoundToggle.h"
#include "game/match/SpeedButtons.h"
#include "game/match/StartTeach.h"
#include "game/match/UIControl.h"
#include "game/match/gameOver.h"
#include "tests/match/match_fixture.h"

namespace td {
namespace {

using Hud = MatchFixture;

// Each label component is given its text object and the shared record, and one frame must bring
// every text up to date. A second frame then shows that a label follows later changes.
TEST_F(Hud, LabelsShowTheRecord) {
  auto* health = Add<PlayerHealthTex>("Lives");
  health->countdownText = Label();
  auto* wave = Add<WaveText>("Wave");
  wave->Wave = Label();
  // Starts hidden, so the later check proves that the wave label opens it.
  wave->countdownPanel = Panel("WavePanel", false);
  auto* board = Add<CanSetNumText>("Board");
  board->countdownText = Label();
  auto* speed = Add<GameSpeedword>("Speed");
  speed->object().AddComponent<Text>();  // its own label
  // Only the cells tagged NoSlot count as taken. Three of them against a Level of 5 read "3/5",
  // and the YesSlot cell adds nothing.
  for (int i = 0; i < 3; ++i) scene().CreateObject("cell")->SetTag("NoSlot");
  scene().CreateObject("free cell")->SetTag("YesSlot");
  gd.PlayerHealth = 2;  // reset by the health label's first frame
  gd.nowwave = 3;
  gd.totalwave = 10;
  gd.Level = 5;
  gd.gamespeed = 2;
  engine.Step();
  EXPECT_EQ(health->countdownText->text, "5");
  EXPECT_EQ(wave->Wave->text, "3/10波");
  EXPECT_TRUE(wave->countdownPanel->activeSelf());
  EXPECT_EQ(board->countdownText->text, "3/5");
  EXPECT_EQ(board->NoSlot.size(), 3u);
  EXPECT_EQ(speed->propertyText->text, "×2");
  // Set after the first frame, so the reset no longer overwrites it. The label shows a negative
  // value as it is, without stopping at 0.
  gd.PlayerHealth = -1;
  engine.Step();
  EXPECT_EQ(health->countdownText->text, "-1");
}

// Builds the pause button and a panel holding resume, fast and slow. `gd.gamespeed` is the chosen
// speed and the clock's time scale is the one in force; the tests follow how the two part during a
// pause and meet again on resume.
struct PauseFixture : MatchFixture {
  TempButton* pause = nullptr;
  RestartButton* resume = nullptr;
  Fastbutton* fast = nullptr;
  Slowbutton* slow = nullptr;
  Object* panel = nullptr;
  void SetUp() override {
    // The panel starts open, the speed at 2 and the time scale at 0.5, all unlike a normal start,
    // so the first frame has something to correct.
    panel = Panel("PausePanel", true);
    pause = Add<TempButton>("Pause");
    pause->object().AddComponent<Button>();
    pause->backpanal = panel;
    resume = Add<RestartButton>("Resume", panel);
    resume->object().AddComponent<Button>();
    resume->backpanal = panel;
    fast = Add<Fastbutton>("Fast", panel);
    fast->object().AddComponent<Button>();
    slow = Add<Slowbutton>("Slow", panel);
    slow->object().AddComponent<Button>();
    gd.gamespeed = 2;
    engine.clock().SetTimeScale(0.5f);
    engine.Step();
  }
};

TEST_F(PauseFixture, StartRunsAtNormalSpeedWithThePanelClosed) {
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(gd.gamespeed, 1);
  EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(PauseFixture, SpeedChosenWhilePausedTakesEffectOnResume) {
  pause->button->Click();
  engine.Step();  // the panel's buttons wake on its first frame shown
  // The components' own `button` pointers are needed for every click below, so the test stops here
  // if one is still null.
  ASSERT_TRUE(resume->button && fast->button && slow->button);
  EXPECT_EQ(engine.clock().timeScale(), 0);
  EXPECT_TRUE(gd.istemp);
  EXPECT_TRUE(panel->activeSelf());
  slow->button->Click();  // already at 1
  EXPECT_EQ(gd.gamespeed, 1);
  // The speed moves between 1 and 2 and stops at either end: slow at 1 stays 1, and a second fast
  // at 2 stays 2.
  fast->button->Click();
  EXPECT_EQ(gd.gamespeed, 2);
  fast->button->Click();
  EXPECT_EQ(gd.gamespeed, 2);
  EXPECT_EQ(engine.clock().timeScale(), 0);  // still paused
  resume->button->Click();
  // Resume puts the chosen speed on the clock, so the 2 picked during the pause takes effect only
  // now.
  EXPECT_EQ(engine.clock().timeScale(), 2);
  EXPECT_FALSE(gd.istemp);
  EXPECT_FALSE(panel->activeSelf());
  // Back to normal speed the same way.
  pause->button->Click();
  engine.Step();
  slow->button->Click();
  EXPECT_EQ(gd.gamespeed, 1);
  resume->button->Click();
  EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(Hud, WinAndLoseFreezeTimeAndCanShowTogether) {
  // Winning depends on `isover` and losing on health of 0 or less, each without regard to the
  // other. The last row meets both conditions and shows both panels.
  struct Case {
    bool over;
    int health;
    bool win, lose;
  } cases[] = {{false, 1, false, false}, {true, 1, true, false}, {false, 0, false, true},
               {false, -2, false, true}, {true, 0, true, true}};
  for (const Case& c : cases) {
    // The record outlives the scene, so each row sets both of its fields again after the reset.
    engine.ResetScene();
    auto* ending = Add<gameOver>("Ending");
    ending->win = Panel("Win", false);
    ending->lose = Panel("Lose", false);
    // An earlier row may have left time frozen at 0, which would make a row with no ending fail.
    engine.clock().SetTimeScale(1);
    gd.isover = c.over;
    gd.PlayerHealth = c.health;
    engine.Step();
    EXPECT_EQ(ending->win->activeSelf(), c.win) << c.over << " " << c.health;
    EXPECT_EQ(ending->lose->activeSelf(), c.lose) << c.over << " " << c.health;
    EXPECT_EQ(engine.clock().timeScale(), (c.win || c.lose) ? 0 : 1);
  }
}

TEST_F(Hud, TouchOnTheBoardClosesTheShopPanel) {
  // World points become pixels at 80 per unit from the centre (960, 540). So (6, 1) is pixel
  // (1440, 620) and closes the panel, while (8, 1) at 1600 across and (6, 3) at 780 up leave it
  // open.
  struct Case {
    float x, y;
    bool stillOpen;
  } cases[] = {{8, 1, true}, {6, 1, false}, {6, 3, true}, {-11, -6, false}};
  for (const Case& c : cases) {
    engine.ResetScene();
    auto* shop = Add<UIControl>("ShopToggle");
    shop->uiPanel = Panel("ShopPanel", true);
    shop->toggleButton = scene().CreateObject("ShopButton")->AddComponent<Button>();
    // The first frame hides the panel, so it has to run before the click that opens it.
    engine.Step();
    EXPECT_FALSE(shop->uiPanel->activeSelf());  // hidden at start
    shop->toggleButton->Click();
    EXPECT_TRUE(shop->uiPanel->activeSelf());
    TapAt(c.x, c.y);
    EXPECT_EQ(shop->uiPanel->activeSelf(), c.stillOpen) << c.x << ", " << c.y;
  }
}

TEST_F(Hud, TutorialHoldsTheGameForTwoTouches) {
  auto* shop = Add<UIControl>("ShopToggle");
  shop->uiPanel = Panel("ShopPanel", true);
  auto* teach = Add<StartTeach>("Tutorial");
  // A Ref turns false once its object is destroyed, which is how the test sees that the first
  // touch removed this page.
  Ref<Object> page1 = scene().CreateObject("page1");
  Object* page2 = Panel("page2", false);
  teach->uiobj1 = {page1};
  teach->uiobj2 = {page2};
  teach->uiPanel = Panel("TeachPanel", false);
  teach->shopbutton = shop;
  // The tutorial destroys itself on the second touch. `teach` must not be used after that, so its
  // end is read through this Ref.
  Ref<StartTeach> alive = teach;
  engine.Step();
  EXPECT_EQ(engine.clock().timeScale(), 0);
  // While the shop toggle is disabled it does not react to touches, so the tutorial's taps leave
  // the shop panel alone.
  EXPECT_FALSE(shop->enabled());
  engine.clock().SetTimeScale(1);  // anything else keeps being overruled
  engine.Step();
  EXPECT_EQ(engine.clock().timeScale(), 0);

  // The shop opened under the tutorial is not closed by the tutorial's touches.
  shop->OpenUI();
  // The first touch removes page 1, shows page 2 and the tutorial panel, and moves `status` to 1,
  // while time stays held.
  TapAt(0, 0);
  EXPECT_FALSE(page1);
  EXPECT_TRUE(page2->activeSelf());
  EXPECT_TRUE(teach->uiPanel->activeSelf());
  EXPECT_EQ(teach->status, 1);
  EXPECT_TRUE(shop->uiPanel->activeSelf());
  Steps(5);  // no new touch, no page turn
  EXPECT_EQ(teach->status, 1);

  // The second touch ends the tutorial, lets time run at 1 and enables the shop toggle again.
  TapAt(0, 0);
  EXPECT_FALSE(alive);
  EXPECT_EQ(engine.clock().timeScale(), 1);
  EXPECT_TRUE(shop->enabled());
  shop->OpenUI();
  TapAt(0, 0);  // the shop toggle watches touches again
  EXPECT_FALSE(shop->uiPanel->activeSelf());
}

TEST_F(Hud, MutingAlwaysComesBackToFullVolume) {
  auto* sound = Add<SoundToggle>("Sound");
  sound->object().AddComponent<Button>();
  sound->buttonImage = sound->object().AddComponent<Image>();
  sound->soundOnSprite = {"sound_on"};
  sound->soundOffSprite = {"sound_off"};
  // A starting volume other than 1 tells the two outcomes apart: unmuting gives 1, not the earlier
  // 0.3.
  engine.audio().SetMasterVolume(0.3f);
  engine.Step();
  sound->soundbutton->Click();
  EXPECT_TRUE(sound->isMuted);
  EXPECT_EQ(engine.audio().masterVolume(), 0);
  EXPECT_EQ(sound->buttonImage->sprite.name, "sound_off");
  sound->soundbutton->Click();
  EXPECT_FALSE(sound->isMuted);
  EXPECT_EQ(engine.audio().masterVolume(), 1);
  EXPECT_EQ(sound->buttonImage->sprite.name, "sound_on");
}

TEST_F(Hud, MenuAndEncyclopaediaButtons) {
  auto* quit = Add<QuitButton>("Quit");
  quit->object().AddComponent<Button>();
  auto* other = Add<ChangeScenesButton>("Other");
  other->object().AddComponent<Button>();
  other->scenename = "NoSuchStage";
  auto* book = Add<EnemyBookButton>("Entry");
  book->object().AddComponent<Button>();
  book->panel = Panel("Page", false);
  book->propertyText = Label("PageText");
  book->introduce = "会飞的敌人";
  auto* back = Add<BookReurnButton>("Back");
  back->object().AddComponent<Button>();
  // Shares the page with the entry button, so one opens what the other closes.
  back->panel = book->panel;
  auto* all = Add<AllEnemyBookretrunButton>("AllBack");
  all->object().AddComponent<Button>();
  all->SetTurepanel = Panel("Menu", false);
  all->SetFalsepanel = Panel("Book", true);
  auto* start = Add<StartButton>("Start");
  start->object().AddComponent<Button>();
  // The components get their `button` pointers in this frame, so no click may come before it.
  engine.Step();

  book->button->Click();
  EXPECT_TRUE(book->panel->activeSelf());
  EXPECT_EQ(book->propertyText->text, "会飞的敌人");
  back->button->Click();
  EXPECT_FALSE(book->panel->activeSelf());
  all->button->Click();
  EXPECT_TRUE(all->SetTurepanel->activeSelf());
  EXPECT_FALSE(all->SetFalsepanel->activeSelf());

  quit->button->Click();
  // Quitting asks once for the app to go to the background, and the scene keeps running for the
  // checks that follow.
  EXPECT_EQ(engine.backgroundRequests(), 1);
  other->button->Click();  // an unknown scene is refused; the stage stays
  // A scene change would show only after a step, so the step comes before checking that the old
  // objects remain.
  engine.Step();
  EXPECT_TRUE(FindObject("Quit"));
  // This click must come last: the new scene replaces the objects made above, so from here on only
  // the scene and lookups by name are used.
  start->button->Click();
  engine.Step();
  EXPECT_EQ(scene().name(), "Chosestage");
  EXPECT_TRUE(FindObject("StageList"));
}

}  // namespace
}  // namespace td
