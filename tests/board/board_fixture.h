#pragma once
// A tiny board built in code: a bench row, a few board cells, the sell cell, the merge managers
// of two kinds and detached piece templates, plus helpers to touch and drag at world points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/board/BoardCell.h"
#include "game/board/ChessFamilies.h"
#include "game/board/TowerDragHandler.h"
#include "game/match/GameData.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

inline bool RegisterBoardOnce() {
  static const bool done = (RegisterGameComponents(), true);
  return done;
}

struct BoardFixture : ::testing::Test {
  bool registered = RegisterBoardOnce();
  Engine engine;
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  std::vector<std::unique_ptr<Object>> templates;
  std::vector<Object*> bench;  // y = -5, x = -6, -4, -2, ...
  std::vector<Object*> board;  // y = 2, x = -6, -4, -2, ...
  Object* sell = nullptr;
  GuitarMerge1* guitar1 = nullptr;
  GuitarMerge2* guitar2 = nullptr;
  Object* guitarOne = nullptr;    // one-star Guitar piece template
  Object* guitarTwo = nullptr;    // two-star
  Object* guitarThree = nullptr;  // three-star
  Object* bassOne = nullptr;      // a one-star piece of another kind

  Scene& scene() { return engine.scene(); }

  // A stage with `benchCells` bench cells and `boardCells` board cells.
  void Build(int benchCells, int boardCells) {
    for (int i = 0; i < benchCells; ++i) bench.push_back(Cell<DownSlot>("bench", -6.f + 2 * i, -5, "YesDownSlot"));
    for (int i = 0; i < boardCells; ++i) board.push_back(Cell<Slot>("board", -6.f + 2 * i, 2, "YesSlot"));
    sell = scene().CreateObject("SellSlot");
    sell->SetPosition({10, -5, 0});
    Object* managers = scene().CreateObject("ChessMergeManager");
    guitar1 = managers->AddComponent<GuitarMerge1>();
    guitar2 = managers->AddComponent<GuitarMerge2>();
    managers->AddComponent<BassMerge1>();
    guitarOne = Piece<GuitarPiece1>("guitar_1", 1);
    guitarTwo = Piece<GuitarPiece2>("guitar_2", 2);
    guitarThree = Piece<void>("guitar_3", 17);
    bassOne = Piece<BassPiece1>("bass_1", 2);
    guitar1->twoStarPrefab = guitarTwo;
    guitar2->threeStarPrefab = guitarThree;
  }

  template <class C>
  Object* Cell(const std::string& name, float x, float y, const char* tag) {
    Object* o = scene().CreateObject(name);
    o->SetPosition({x, y, 0});
    o->SetTag(tag);
    o->AddComponent<C>();
    return o;
  }

  // A tower piece template: tag "Tower", a collider to pick it up by, its stats record, the drag
  // handler and, unless Marker is void, the piece marker of its kind and star.
  template <class Marker>
  Object* Piece(const std::string& name, int sellmoney) {
    templates.push_back(Object::CreateDetached(name));
    Object* t = templates.back().get();
    t->SetTag("Tower");
    t->AddComponent<CircleCollider>()->radius = 0.4f;
    auto* stats = t->AddComponent<TowerDefault>();
    stats->gameData = &gd;
    stats->sellmoney = sellmoney;
    t->AddComponent<TowerDragHandler>()->gameData = &gd;
    if constexpr (!std::is_void_v<Marker>) t->AddComponent<Marker>();
    return t;
  }

  // A purchase's way of putting a piece on a bench cell: the cell is taken at once.
  Object* OnBench(Object* tmpl, int cell) {
    bench[cell]->SetTag("NoDownSlot");
    return scene().Instantiate(*tmpl, bench[cell]->position(), 0);
  }

  // Pieces of a template's kind and star standing in the scene (not yet destroyed).
  std::vector<Object*> Live(const Object* tmpl) {
    std::vector<Object*> out;
    for (Object* o : scene().FindAllWithTag("Tower"))
      if (!o->pendingDestroy() && o->name == tmpl->name + "(Clone)") out.push_back(o);
    return out;
  }

  static TowerDefault& Stats(Object* tower) { return *tower->GetComponent<TowerDefault>(); }

  void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  Vec2 Screen(const Vec3& world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The finger goes down at `from` (began), moves to `to` (moved), lifts there (ended); then one
  // frame without a touch lets the cells refresh their tags.
  void Drag(const Vec3& from, const Vec3& to) {
    engine.input().SetPointer(true, Screen(from));
    engine.Step();
    engine.input().SetPointer(true, Screen(to));
    engine.Step();
    engine.input().SetPointer(false, Screen(to));
    engine.Step();
    engine.Step();
  }
};

}  // namespace td
