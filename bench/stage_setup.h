#pragma once
// What the stage benchmarks share: the game's classes registered once, the data folder, stage 1
// opened past its tutorial, the one-star pieces its shop sells and its first wave's enemies.
#include <algorithm>
#include <string>
#include <vector>

#include "backends/headless/data_root.h"
#include "engine/core/engine.h"
#include "game/board/ShopCard.h"
#include "game/bot/StageBot.h"
#include "game/match/EnemySpawner.h"
#include "game/match/RefrashButton.h"
#include "game/match/SceneNames.h"
#include "game/match/StartTeach.h"
#include "game/register.h"

namespace td::bench {

inline bool Registered() {
  static bool once = [] {
    RegisterGameComponents();
    RegisterStageBot();
    return true;
  }();
  return once;
}

inline std::string DataFolder() { return FindDataRoot("").path; }

// Stage 1 loaded and its first frames played, the tutorial overlay gone.
inline bool OpenStage1(Engine& engine) {
  if (!engine.LoadSceneNow("stage1")) return false;
  engine.Step();
  if (auto* teach = engine.scene().FindObjectOfType<StartTeach>()) engine.Destroy(&teach->object());
  engine.Step();
  return true;
}

// The one-star pieces the stage's shop sells, one per kind, in tier order.
inline std::vector<Object*> PiecesForSale(Engine& engine) {
  std::vector<Object*> pieces;
  RefrashButton* shop = nullptr;  // its panel may be closed
  for (Object* o : engine.scene().objects())
    if (!shop) shop = o->GetComponent<RefrashButton>();
  if (!shop) return pieces;
  for (int tier = 1; tier <= 5; ++tier)
    for (const Ref<Object>& card : shop->TierList(tier)) {
      auto* c = card ? card->GetComponent<ShopCard>() : nullptr;
      Object* piece = c ? c->towerPrefab.get() : nullptr;
      if (piece && std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    }
  return pieces;
}

// The templates of the first wave's enemies.
inline std::vector<Object*> FirstWaveEnemies(Engine& engine) {
  std::vector<Object*> kinds;
  auto* spawner = engine.scene().FindObjectOfType<EnemySpawner>();
  if (!spawner || spawner->waves.empty()) return kinds;
  for (const Ref<Object>& e : spawner->waves.front().enemyPrefabs)
    if (e && std::find(kinds.begin(), kinds.end(), e.get()) == kinds.end()) kinds.push_back(e.get());
  return kinds;
}

}  // namespace td::bench
