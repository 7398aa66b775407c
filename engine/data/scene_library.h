#pragma once
// The stage scenes: every "*.json" directly under <dataRoot>/scenes/, indexed once; the file's
// stem is the scene's name. Names come from data files and the command line, so only indexed
// names are accepted and no path is ever built from one.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/data/checks.h"

namespace td {

class Engine;
class Scene;

class SceneLibrary {
 public:
  explicit SceneLibrary(Engine& engine);

  bool Exists(const std::string& name) const { return index_.count(name) > 0; }
  std::vector<std::string> Names() const;  // sorted
  // "unknown scene ..." with a hint.
  std::string UnknownMessage(const std::string& name) const;

  // Builds the named scene into `into` (normally empty). Objects are created in file order inside
  // one batch, and references resolve before any behaviour wakes. With any error nothing is
  // added, and `error` holds every error of the file (and of the templates it uses), one a line.
  bool Load(const std::string& name, Scene& into, std::string& error);

  // Shared with the template store.
  DataChecks& checks();

 private:
  Engine& engine_;
  std::map<std::string, std::filesystem::path> index_;
};

}  // namespace td
