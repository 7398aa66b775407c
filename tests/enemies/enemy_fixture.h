#pragma once
// A tiny stage built in code for enemy, effect and animation tests: the match record and a helper
// that puts a started enemy (stats record, behaviour, sprite) on the path.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/render/render.h"
#include "game/enemies/Enemy.h"
#include "game/match/GameData.h"
#include "game/register.h"

namespace td {

inline bool RegisterEnemyTestsOnce() {
  static bool done = (RegisterGameComponents(), true);
  return done;
}

struct EnemyFixture : ::testing::Test {
  bool registered = RegisterEnemyTestsOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/tests/enemies", 7}};
  GameData& gd = *engine.assets().Get<GameData>("GameData");

  Scene& scene() { return engine.scene(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  // An enemy of `health` base health and the given defences, started (health scaled).
  Enemy* MakeEnemy(float health = 100, float defance = 0, float magicdefance = 0, Vec3 at = {}) {
    Object* o = scene().CreateObject("enemy");
    o->SetTag("Enemy");
    o->SetPosition(at);
    o->AddComponent<SpriteRenderer>();
    auto* d = o->AddComponent<EnemyDefault>();
    d->BasicmaxHealth = health;
    d->defance = defance;
    d->magicdefance = magicdefance;
    auto* e = o->AddComponent<Enemy>();
    engine.Step();
    return e;
  }
};

}  // namespace td
