#pragma once
// A small stage for the Fire and Electric bond tests: bond entries whose level stays where the test
// puts it, towers with only their stats record and a bond part, and enemies standing on a path.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "game/bonds/Bond.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PathFollower.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td::fire_testing {

inline bool RegisterOnce() {
  static bool done = (RegisterGameComponents(), true);
  return done;
}

struct FireElectricFixture : ::testing::Test {
  bool registered = RegisterOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/tests/bonds/fixtures/fire", 7}};
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  std::vector<std::unique_ptr<Object>> templates;

  Scene& scene() { return engine.scene(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s * 60))); }

  // A bond entry with one member per level, so its level holds still at whatever SetLevel gives.
  Bond* MakeBond(const char* name, int maxLevel) {
    auto* bond = scene().CreateObject(name)->AddComponent<Bond>();
    bond->Maxlevel = maxLevel;
    bond->levelupneednum.clear();
    for (int k = 1; k <= maxLevel; ++k) bond->levelupneednum.push_back(k);
    return bond;
  }
  static void SetLevel(Bond* bond, int level) {
    bond->level = level;
    bond->menbernum = level;
  }

  // A started tower piece whose stats record recomputes from these base values.
  template <class Part>
  Part* MakeTower(float damage, float range = 5, bool onBench = false) {
    Object* o = scene().CreateObject("Tower");
    o->SetTag("Tower");
    auto* d = o->AddComponent<TowerDefault>();
    d->gameData = &gd;
    d->basicdamage = damage;
    d->attackRange = range;
    d->isDown = onBench;
    return o->AddComponent<Part>();
  }

  // An enemy standing still with `movedistance` of path left; death frames last `dieSeconds`.
  Enemy* MakeEnemy(float movedistance, float health = 1000, float defence = 0, float dieSeconds = 0) {
    Object* o = scene().CreateObject("Enemy");
    o->SetTag("Enemy");
    auto* d = o->AddComponent<EnemyDefault>();
    d->BasicmaxHealth = health;
    d->defance = defence;
    d->magicdefance = defence;
    d->gameData = &gd;
    auto* e = o->AddComponent<Enemy>();
    e->gameData = &gd;
    if (dieSeconds > 0) {
      e->DieSprite.resize(3);
      e->DieLatetime = dieSeconds / 3;
    }
    o->AddComponent<PathFollower>()->movedistance = movedistance;
    return e;
  }

  Object* Template(const char* name) {
    templates.push_back(Object::CreateDetached(name));
    return templates.back().get();
  }
};

}  // namespace td::fire_testing
