#pragma once
#include "engine/core/math.h"
namespace td {
class Engine;
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
  void Step(float dt) { (void)dt; }
 private:
  [[maybe_unused]] Engine& engine_;
};
}  // namespace td
