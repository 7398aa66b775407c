#pragma once
// Bond entries pinned at a level (no thresholds, so they never move by themselves) and a tower
// that carries one bond bonus, created by its data name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "game/bonds/Bond.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"
#include "tests/bonds/bond_fixture.h"
#include "tests/common/fields.h"

namespace td {

struct BonusFixture : ::testing::Test {
  bool registered = RegisterBondsOnce();
  Engine engine;
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  TowerDefault* tower = nullptr;

  BonusFixture() { gd.ispreparing = false; }  // a wave is running: attack counts are kept

  Bond* PinBond(const std::string& name, int level, int maxLevel = 4) {
    Object* o = engine.scene().Find(name);
    if (!o) o = engine.scene().CreateObject(name);
    Bond* b = o->GetComponent<Bond>();
    if (!b) b = o->AddComponent<Bond>();
    b->Maxlevel = maxLevel;
    b->level = level;
    return b;
  }

  Behaviour* MakeTower(const std::string& bonusName, Vec3 at = {}) {
    Object* o = engine.scene().CreateObject("Tower");
    o->SetTag("Tower");
    o->SetPosition(at);
    tower = o->AddComponent<TowerDefault>();
    tower->gameData = &gd;
    tower->isDown = false;
    return o->AddComponent(ComponentRegistry::Get().Create(bonusName));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // Long enough for one more half-second pass of every routine.
  void NextPass() { Frames(31); }
  float TowerField(const char* field) const { return ReadNumberField(*tower, field, -12345); }
};

}  // namespace td
