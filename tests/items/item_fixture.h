#pragma once
// A small field for item tests: the stage's item bar, worn-item canvas and offer panel from the
// game's own data, a camera, the info-panel canvas, towers built in code, and finger helpers that
// work in world units.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/board/TowerDragHandler.h"
#include "game/items/Buff.h"
#include "game/items/BuffDelateDrag.h"
#include "game/match/GameData.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

inline bool RegisterItemsOnce() {
  static const bool done = (RegisterGameComponents(), true);
  return done;
}

struct ItemFixture : ::testing::Test {
  bool registered = RegisterItemsOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 11}};
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  Object* slot = nullptr;        // "BuffSlot"
  Object* wornCanvas = nullptr;  // "BuffCanvas"
  Object* offerPanel = nullptr;  // "BuffSelectPanel"
  Object* deleteTool = nullptr;

  Scene& scene() { return engine.scene(); }

  void SetUp() override {
    gd.ispreparing = true;
    gd.Money = 0;
    scene().CreateObject("Main Camera")->AddComponent<Camera>();
    Object* panels = scene().CreateObject("propertyCanvas");
    panels->AddComponent<Canvas>();
    Object* storage = Template("ui/item_storage");
    ASSERT_NE(storage, nullptr);
    Object* root = engine.Instantiate(*storage, {}, 0);
    slot = root->FindChild("BuffSlot");
    wornCanvas = root->FindChild("BuffCanvas");
    Object* offers = scene().CreateObject("OfferCanvas");
    offers->AddComponent<Canvas>();
    Object* panel = Template("ui/offer_panel");
    ASSERT_NE(panel, nullptr);
    offerPanel = engine.Instantiate(*panel, {}, 0, offers);
    offerPanel->name = "BuffSelectPanel";
    deleteTool = root->FindChild("BuffSlot/DeleteTool");
    ASSERT_TRUE(slot && wornCanvas && offerPanel && deleteTool);
  }

  Object* Template(const std::string& name) {
    std::string error;
    Object* t = engine.templates().Get(name, &error);
    EXPECT_NE(t, nullptr) << error;
    return t;
  }

  // An item from the game's data, waiting in the item bar.
  Object* Item(const std::string& name) {
    Object* t = Template("items/" + name);
    return t ? engine.Instantiate(*t, {}, 0, slot) : nullptr;
  }

  // A settled board tower with its stats record and drag handler.
  Object* Tower(Vec3 at) {
    Object* o = scene().CreateObject("Tower");
    o->SetTag("Tower");
    o->SetPosition(at);
    auto* circle = o->AddComponent<CircleCollider>();
    circle->radius = 0.45f;
    circle->isTrigger = true;
    auto* d = o->AddComponent<TowerDefault>();
    d->gameData = &gd;
    d->isDown = false;
    d->BasicattackSpeed = 1;
    o->AddComponent<TowerDragHandler>()->gameData = &gd;
    return o;
  }

  static TowerDefault& Stats(Object* tower) { return *tower->GetComponent<TowerDefault>(); }
  static EquipItemDrag& Drag(Object* item) { return *item->GetComponent<EquipItemDrag>(); }

  void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  Vec2 Screen(const Vec3& world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Finger down at `from`, moved to `to`, one frame there so contacts are seen, lifted; then a
  // frame without a touch.
  void DragTo(const Vec3& from, const Vec3& to) {
    engine.input().SetPointer(true, Screen(from));
    Steps();
    engine.input().SetPointer(true, Screen(to));
    Steps();
    engine.input().SetPointer(false, Screen(to));
    Steps(2);
  }
  void Tap(const Vec3& at) {
    engine.input().SetPointer(true, Screen(at));
    Steps();
    engine.input().SetPointer(false, Screen(at));
    Steps(2);
  }
  // Drags an item from where it waits onto a tower.
  void Equip(Object* item, Object* tower) { DragTo(item->position(), tower->position()); }
};

}  // namespace td
