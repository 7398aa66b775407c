#pragma once
#include <string>
namespace td {
class Engine;
class Scene;
class SceneLibrary {
 public:
  explicit SceneLibrary(Engine&) {}
  bool Exists(const std::string&) const { return false; }
  bool Load(const std::string&, Scene&, std::string& error) { error = "no scenes"; return false; }
};
}  // namespace td
