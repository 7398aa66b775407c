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
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/data/checks.h"

namespace td {

class Engine;
class Object;
class Scene;

// Lists and objects may nest this deep in a data file; the deepest file of the game uses 14.
// Everything that walks loaded data may then recurse without a limit of its own.
constexpr int kMaxJsonDepth = 64;

// Reads and parses one file. On failure `error` names the file, and for bad syntax, values nested
// deeper than kMaxJsonDepth and numbers too large for a double the line and column
// ("<file>: line 4, column 7: invalid JSON: ...").
bool ReadJsonFile(const std::filesystem::path& path, const std::string& shown, Json& out, std::string& error);

// Every "*.json" file in `dir` (and below it when `recursive`), keyed by its path relative to
// `dir` with '/' separators and without ".json". Names from data files and the command line are
// looked up here; no file path is ever built from a name.
std::map<std::string, std::filesystem::path> IndexJsonFiles(const std::filesystem::path& dir, bool recursive);

// " (did you mean \"x\"?)" or "".
std::string DidYouMean(const std::string& wrong, const std::vector<std::string>& candidates);

// Builds the objects of one file. With a scene, objects go into it and entries may be template
// instances; without one, objects are detached (a template) and handed to `detachedSink`, and the
// file's root may be a variant of another template.
class ObjectLoader final : public LoadContext {
 public:
  ObjectLoader(Engine& engine, std::string file, Scene* scene, const DataChecks& checks,
               std::vector<std::unique_ptr<Object>>* detachedSink = nullptr);

  // One entry of a file: a full object, (scene only) a template instance, or (a template file's
  // root only) a variant built on a base template. Null when nothing could be created; the
  // reason is in the errors.
  Object* Build(const Json& j, Object* parent);
  // Resolves the object references collected while building, then runs each loaded component's
  // own checks (which may look at what the references point to). Call once, after the last Build.
  void Finish();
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
  struct PendingCheck {
    std::string path;
    const Behaviour* component;
  };

  // What an instance or a variant says about one object of the template it starts from: the
  // root ("") or a descendant named by its path.
  enum class OverrideForm { Instance, Variant };
  struct ComponentOverride {
    std::string type;
    const Json* fields = nullptr;  // null: the variant removes the component
    const std::type_info* kind = nullptr;
    int enabled = -1;  // -1 unchanged, else the new flag
  };
  struct OverrideTarget {
    std::string childPath;
    std::string segment;           // the JSON path of its overrides
    const Json* json = nullptr;    // null: the variant removes this child
    Object* inBase = nullptr;      // the object in the template
    int active = -1;               // -1 unchanged, else the new flag
    std::vector<ComponentOverride> comps;
  };

  Object* Create(const std::string& name, Object* parent);
  Object* BuildObject(const Json& j, Object* parent);
  Object* BuildInstance(const Json& j, Object* parent);
  Object* BuildVariant(const Json& j);
  // The template named by j[key] ("template" or "base"), with its errors reported there.
  Object* ReadTemplateName(const Json& j, const char* key, OverrideForm form, std::string& name);
  // The override steps instances and variants share: read and check every target against the
  // template, then write the overrides onto the matching object of the copy.
  std::vector<OverrideTarget> ReadOverrideTargets(const Json& j, Object& base, const std::string& baseName,
                                                  OverrideForm form);
  void ReadActive(const Json& j, OverrideTarget& tg);
  void ReadComponentOverrides(const Json& cs, OverrideTarget& tg, const std::string& where,
                              const std::string& baseName, OverrideForm form);
  // With `withFlags` the active and enabled flags too (a variant; an instance has them already).
  void ApplyOverrides(const OverrideTarget& tg, Object* o, bool withFlags);
  // A variant's additions to one object: "addComponents" and "addChildren".
  void AddParts(const Json& j, Object* o);
  // An instance starts from a clone of its template with the overridden active and enabled flags
  // already in place, so no behaviour of it wakes in a state the file does not want.
  Object* InstantiateFlagged(Object& t, const std::vector<OverrideTarget>& targets, Object* parent);
  // A variant starts from a detached copy of its base without the parts it removes; links inside
  // the base point into the copy, links to removed parts are empty. `copies` maps base -> copy.
  Object* CopyBase(const Object& base, const std::vector<OverrideTarget>& targets,
                   std::unordered_map<const Object*, Object*>& copies);

  void LoadComponent(const Json& entry, Object* o);
  // A list of components or of child objects at `key` of `j` (".components", ".addChildren"...).
  void LoadComponentList(const Json& j, const char* key, Object* o);
  void BuildChildList(const Json& j, const char* key, Object* o);
  // tag, position, rotation, scale and (when `withActive`) active.
  void LoadCommon(const Json& j, Object* o, bool withActive);
  void CheckTag(const std::string& tag);
  // The component's own checks run once references are resolved (see Finish).
  void QueueChecks(const Behaviour& b);
  // A template by name, with the errors of an unknown or broken one reported here.
  Object* UseTemplate(const std::string& name);
  std::string ReadName(const Json& j, const std::string& fallback);
  void ResolveReferences();
  void RunChecks();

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
  std::vector<PendingCheck> checksToRun_;
};

}  // namespace td
