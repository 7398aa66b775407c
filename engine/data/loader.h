#pragma once
// What template files and scene files share: reading a JSON file, indexing a data folder, and
// building object trees with their components while collecting every error of the file as
// "<file>: <json path>: <what was expected>". Object references wait until the whole file is
// built, so a scene can point at objects listed after the field, and a template at itself.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/data/checks.h"

namespace td {

class Engine;
class Object;
class Scene;

// Reads and parses one file. On failure `error` names the file, and for bad syntax the line and
// column ("<file>: line 4, column 7: invalid JSON: ...").
bool ReadJsonFile(const std::filesystem::path& path, const std::string& shown, Json& out, std::string& error);

// Every "*.json" file in `dir` (and below it when `recursive`), keyed by its path relative to
// `dir` with '/' separators and without ".json". Names from data files and the command line are
// looked up here; no file path is ever built from a name.
std::map<std::string, std::filesystem::path> IndexJsonFiles(const std::filesystem::path& dir, bool recursive);

// " (did you mean \"x\"?)" or "".
std::string DidYouMean(const std::string& wrong, const std::vector<std::string>& candidates);

// Builds the objects of one file. With a scene, objects go into it and entries may be template
// instances; without one, objects are detached (a template) and handed to `detachedSink`.
class ObjectLoader final : public LoadContext {
 public:
  ObjectLoader(Engine& engine, std::string file, Scene* scene, const DataChecks& checks,
               std::vector<std::unique_ptr<Object>>* detachedSink = nullptr);

  // One entry of a file: a full object, or (scene only) a template instance. Null when nothing
  // could be created; the reason is in the errors.
  Object* Build(const Json& j, Object* parent);
  // Resolves the object references collected while building. Call once, after the last Build.
  void ResolveReferences();
  // Reports every key of `j` not in `allowed` as an unknown key of `what`.
  void CheckKeys(const Json& j, const std::vector<std::string>& allowed, const std::string& what);
  // Adds lines reported for another file (a template this one uses), each line once.
  void AddForeignErrors(const std::string& text);

  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  std::string ErrorText() const;  // every line, joined by newlines

  // LoadContext
  void Expected(std::string_view expected, const Json& got) override;
  void Error(std::string_view message) override;
  void PushPath(std::string_view segment) override;
  void PopPath() override;
  void ResolveObject(const Json& value, std::function<bool(Object*)> assign, std::string_view need) override;
  void ResolveAsset(const Json& value, std::function<bool(Asset*)> assign, std::string_view need) override;
  void CheckSprite(const std::string& name) override;
  void CheckSound(const std::string& name) override;

 private:
  enum class RefKind { Object, Child, Template };
  struct PendingRef {
    std::string path;
    RefKind kind;
    std::string target;
    Json value;
    Object* holder;  // the object whose component holds the field
    std::function<bool(Object*)> assign;
    std::string need;
  };

  Object* Create(const std::string& name, Object* parent);
  Object* BuildInstance(const Json& j, Object* parent);
  void ReportDataProblems(const Behaviour& b);
  void LoadComponent(const Json& entry, Object* o);
  // tag, position, rotation, scale and (when `withActive`) active.
  void LoadCommon(const Json& j, Object* o, bool withActive);
  // A template by name, with the errors of an unknown or broken one reported here.
  Object* UseTemplate(const std::string& name);
  std::string ReadName(const Json& j, const std::string& fallback);

  Engine& engine_;
  std::string file_;
  Scene* scene_;
  const DataChecks& checks_;
  std::vector<std::unique_ptr<Object>>* detachedSink_;
  std::vector<std::unique_ptr<Object>> ownDetached_;  // without a sink they live as long as the loader
  Object* templateRoot_ = nullptr;
  Object* holder_ = nullptr;
  std::string path_;
  std::vector<size_t> pathMarks_;
  std::vector<std::string> errors_;
  std::set<std::string> seen_;
  std::vector<PendingRef> pending_;
};

}  // namespace td
