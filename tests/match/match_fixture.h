#pragma once
// A tiny stage built in code: the match record, detached templates, and helpers to put
// behaviours on fresh objects and to touch the screen at a world point.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"
#include "game/register.h"

namespace td {

inline bool RegisterOnce() {
  RegisterGameComponents();
  return true;
}

struct MatchFixture : ::testing::Test {
  bool registered = RegisterOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/tests/match/fixtures", 7}};
  GameData& gd = *engine.assets().Get<GameData>("GameData");
  std::vector<std::unique_ptr<Object>> templates;
  Vec2 pointer;

  Scene& scene() { return engine.scene(); }

  // A template kept outside the scene, so it never runs or counts as an enemy itself.
  Object* Template(const std::string& name, const std::string& tag = "Untagged") {
    templates.push_back(Object::CreateDetached(name));
    templates.back()->SetTag(tag);
    return templates.back().get();
  }

  template <class T>
  T* Add(const std::string& name, Object* parent = nullptr) {
    T* t = scene().CreateObject(name, parent)->AddComponent<T>();
    if constexpr (requires { t->gameData; }) t->gameData = &gd;
    return t;
  }

  Text* Label(const std::string& name = "label") { return scene().CreateObject(name)->AddComponent<Text>(); }

  Object* Panel(const std::string& name, bool shown) {
    Object* o = scene().CreateObject(name);
    o->SetActive(shown);
    return o;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  // A press at a world point under the built-in camera (80 screen pixels per unit), seen in the
  // next frame as a touch that has just begun.
  void PressAt(float x, float y) {
    pointer = {960 + 80 * x, 540 + 80 * y};
    engine.input().SetPointer(true, pointer);
  }
  void Release() { engine.input().SetPointer(false, pointer); }
  void TapAt(float x, float y) {
    PressAt(x, y);
    engine.Step();
    Release();
    engine.Step();
  }
};

}  // namespace td
