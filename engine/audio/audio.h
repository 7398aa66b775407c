#pragma once
namespace td {
class Engine;
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine) : engine_(engine) {}
 private:
  [[maybe_unused]] Engine& engine_;
};
}  // namespace td
