// Registers this folder's behaviours under the names the data files use.
#include "game/match/register_match.h"

#include "engine/core/components.h"
#include "game/match/ClockStopShade.h"
#include "game/match/CurrencyManager.h"
#include "game/match/EnemyBookButtons.h"
#include "game/match/EnemySpawner.h"
#include "game/match/GameData.h"
#include "game/match/PlayerOptions.h"
#include "game/match/OptionsPanel.h"
#include "game/match/HudLabels.h"
#include "game/match/ItemChoice.h"
#include "game/match/LevelupButton.h"
#include "game/match/MenuButtons.h"
#include "game/match/PreparationTimer.h"
#include "game/match/RefrashButton.h"
#include "game/match/SceneNames.h"
#include "game/match/ShopOdds.h"
#include "game/match/SoundToggle.h"
#include "game/match/SpeedButtons.h"
#include "game/match/StartTeach.h"
#include "game/match/UIControl.h"
#include "game/match/gameOver.h"
#include "game/match/skipbutton.h"

namespace td {

// Enters each type in the shared registry with the string that stands for it in data. The string
// is written separately from the class name, so a class can be renamed without touching the data,
// while changing a string breaks the files that use it. A new behaviour needs its own line here
// before data can name it.
void RegisterMatchComponents() {
  auto& r = ComponentRegistry::Get();
  r.RegisterAsset<GameData>("GameData");
  r.RegisterAsset<PlayerOptions>("PlayerOptions");
  // The two calls may be paired as begin and end only because KnownTags returns a view of the same
  // static table each time; with a fresh container per call the range would be invalid.
  r.SetKnownTags({KnownTags().begin(), KnownTags().end()});
  r.RegisterBase<ItemChoice>("ItemChoice");
  // Wave loop and preparation phase.
  r.Register<EnemySpawner>("EnemySpawner");
  r.Register<PreparationTimer>("PreparationTimer");
  r.Register<skipbutton>("skipbutton");
  // Shop row, levels and money.
  r.Register<RefrashButton>("RefrashButton");
  r.Register<LevelupButton>("LevelupButton");
  r.Register<CurrencyManager>("CurrencyManager");
  r.Register<MoneyButton>("MoneyButton");
  r.Register<ShopOdds>("ShopOdds");
  // Head-up display, speed controls and screens.
  r.Register<gameOver>("gameOver");
  r.Register<PlayerHealthTex>("PlayerHealthTex");
  r.Register<WaveText>("WaveText");
  r.Register<CanSetNumText>("CanSetNumText");
  r.Register<GameSpeedword>("GameSpeedword");
  // These four are separate components with no references to each other; they cooperate only if
  // their gameData fields point at the same record.
  r.Register<Fastbutton>("Fastbutton");
  r.Register<Slowbutton>("Slowbutton");
  r.Register<TempButton>("TempButton");
  r.Register<RestartButton>("RestartButton");
  r.Register<SoundToggle>("SoundToggle");
  r.Register<ClockStopShade>("ClockStopShade");
  r.Register<UIControl>("UIControl");
  r.Register<StartTeach>("StartTeach");
  r.Register<StartButton>("StartButton");
  r.Register<ChangeScenesButton>("ChangeScenesButton");
  r.Register<QuitButton>("QuitButton");
  r.Register<EnemyBookButton>("EnemyBookButton");
  r.Register<EnemyBookEntry>("EnemyBookEntry");
  r.Register<EnemyIntro>("EnemyIntro");
  // The spelling of this string and the next is part of the data format, so correcting it here
  // alone would leave existing entries unmatched.
  r.Register<BookReurnButton>("BookReurnButton");
  r.Register<AllEnemyBookretrunButton>("AllEnemyBookretrunButton");
  r.Register<OptionsPanel>("OptionsPanel");
}

}  // namespace td
