#pragma once
namespace td {
class Engine;
class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}
  void ProcessFrame() {}
 private:
  [[maybe_unused]] Engine& engine_;
};
}  // namespace td
