#pragma once
// Object templates: the towers, enemies, projectiles and panels the game instantiates.
// Every file under <dataRoot>/templates/ is indexed once; a template's name is its path there
// without ".json" ("towers/guitar_1"). A template is loaded on first use and kept for the run as
// a detached object tree whose behaviours are loaded but never woken; only its clones live.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/checks.h"

namespace td {

class Engine;
class Object;

class TemplateStore {
 public:
  explicit TemplateStore(Engine& engine);
  ~TemplateStore();
  TemplateStore(const TemplateStore&) = delete;
  TemplateStore& operator=(const TemplateStore&) = delete;

  // The root of the named template. Null for a name that is not one of the indexed files or a
  // file with errors; `error` then holds every reason, one line each.
  Object* Get(const std::string& path, std::string* error = nullptr);
  bool Exists(const std::string& path) const { return index_.count(path) > 0; }
  std::vector<std::string> Names() const;  // sorted
  // "unknown template ..." with a hint.
  std::string UnknownMessage(const std::string& path) const;
  // While `path` is being read and waits (through bases or references) for the template read
  // now: the chain "a -> b -> a"; otherwise "".
  std::string CycleThrough(const std::string& path) const;

  // Templates that load others while they load (bases, references) nest at most this deep.
  static constexpr size_t kMaxNesting = 64;

  // Sprite and sound checks for every file read (scenes use these too).
  DataChecks& checks() { return checks_; }

 private:
  struct Entry {
    bool loading = true;
    bool failed = false;
    Object* root = nullptr;
    std::string file;
    std::string error;
    std::vector<std::string> uses;  // templates it asked for while loading
  };
  void Load(const std::string& name, Entry& e);
  // A template that used a broken one (possibly while that one was still loading, in a cycle)
  // is broken too.
  void SpreadFailure();

  Engine& engine_;
  std::map<std::string, std::filesystem::path> index_;
  std::map<std::string, Entry> cache_;
  std::vector<std::string> loading_;  // names being loaded, innermost last
  std::vector<std::unique_ptr<Object>> owned_;
  DataChecks checks_;
};

}  // namespace td
