#pragma once
// A small bond column built in code: a screen canvas, the "Bonds" list with a few entries (icon
// image plus a count label), and tower pieces that name their bonds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/bonds/Bond.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

inline bool RegisterBondsOnce() {
  static const bool done = (RegisterGameComponents(), true);
  return done;
}

// A tower piece of a kind that names its bonds, on the board or on the bench.
inline TowerDefault* AddBondTower(Engine& engine, GameData& gd, const std::string& kind,
                                  std::vector<std::string> bondNames, bool onBench = false) {
  Object* o = engine.scene().CreateObject(kind);
  o->SetTag("Tower");
  auto* d = o->AddComponent<TowerDefault>();
  d->gameData = &gd;
  d->towername = kind;
  d->bondname = std::move(bondNames);
  d->isDown = onBench;
  return d;
}

struct BondFixture : ::testing::Test {
  bool registered = RegisterBondsOnce();
  Engine engine;
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  Object* canvas = nullptr;
  Object* bonds = nullptr;
  Allbond* allbond = nullptr;

  BondFixture() {
    canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    bonds = engine.scene().CreateObject("Bonds", canvas);
    // Anchored at the top-left corner with an offset, so placement must undo the layout.
    auto* rt = bonds->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->anchoredPosition = {50, -30};
    rt->sizeDelta = {300, 800};
    allbond = bonds->AddComponent<Allbond>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  // An entry named after its bond, with icons "icon0".."iconN" per level.
  Bond* AddBond(const std::string& name, std::vector<int> thresholds, int maxLevel = 3) {
    Object* o = engine.scene().CreateObject(name, bonds);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {170, 56};
    rt->pivot = {0, 0.5f};
    Bond* b = o->AddComponent<Bond>();
    b->levelupneednum = std::move(thresholds);
    b->Maxlevel = maxLevel;
    b->image = o->AddComponent<Image>();
    for (int l = 0; l <= maxLevel; ++l) b->newSprite.push_back(SpriteRef{"icon" + std::to_string(l)});
    Object* label = engine.scene().CreateObject("Count", o);
    b->countdownText = label->AddComponent<Text>();
    return b;
  }

  TowerDefault* AddTower(const std::string& kind, std::vector<std::string> bondNames, bool onBench = false) {
    return AddBondTower(engine, gd, kind, std::move(bondNames), onBench);
  }

  // Where the entry's pivot is on the reference screen.
  static Vec2 ScreenPivot(const Bond& b) {
    Rect r = PlaceUi(b.object()).screenRect;
    Vec2 pivot = b.object().GetComponent<RectTransform>()->pivot;
    return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  }
  // The screen point of row i of the column.
  Vec2 RowPoint(int i) {
    Vec3 s = Camera::MainOf(engine.scene())->WorldToScreenPoint(allbond->position + allbond->Addposition * float(i));
    return {s.x, s.y};
  }
  static bool Hidden(const Bond& b) { return ScreenPivot(b).x < -900 && ScreenPivot(b).y < -900; }
};

}  // namespace td
