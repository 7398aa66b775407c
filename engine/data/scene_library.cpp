/*
 * Turns a scene name into objects in the caller's scene. The name is looked up in an index of
 * paths, the matching JSON file is read, and one ObjectLoader builds the entries of its "objects"
 * list. Problems in the content collect in that loader instead of stopping the work, so success is
 * decided once, at the end.
 */
#include "engine/data/scene_library.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/data/loader.h"
#include "engine/data/templates.h"

namespace td {

// The index is taken here, so a scene file added later stays unknown to this library.
SceneLibrary::SceneLibrary(Engine& engine)
    : engine_(engine), index_(IndexJsonFiles(std::filesystem::path(engine.config().dataRoot) / "scenes", false)) {}

std::vector<std::string> SceneLibrary::Names() const {
  std::vector<std::string> n;
  for (const auto& [k, v] : index_) n.push_back(k);
  return n;
}

std::string SceneLibrary::UnknownMessage(const std::string& name) const {
  return "unknown scene \"" + name + "\": not one of the scenes under " + engine_.config().dataRoot + "/scenes/" +
         DidYouMean(name, Names());
}

DataChecks& SceneLibrary::checks() { return engine_.templates().checks(); }

bool SceneLibrary::Load(const std::string& name, Scene& into, std::string& error) {
  auto it = index_.find(name);
  if (it == index_.end()) {
    error = UnknownMessage(name);
    return false;
  }
  const std::string shown = it->second.generic_string();
  Json doc;
  // No batch is open yet, so this exit leaves the scene untouched.
  if (!ReadJsonFile(it->second, shown, doc, error)) return false;

  ObjectLoader loader(engine_, shown, &into, checks());
  std::vector<Object*> built;
  into.BeginBatch();
  if (!doc.is_object()) {
    loader.Expected("a scene {\"objects\": [...]}", doc);
  } else {
    loader.CheckKeys(doc, {"objects"}, "a scene");
    auto objects = doc.find("objects");
    if (objects == doc.end()) {
      loader.Error("missing \"objects\" (the list of the scene's objects)");
    } else if (!objects->is_array()) {
      loader.PushPath(".objects");
      loader.Expected("a list of objects", *objects);
      loader.PopPath();
    } else {
      for (size_t i = 0; i < objects->size(); ++i) {
        loader.PushPath(".objects[" + std::to_string(i) + "]");
        // A null result does not end the loop, so later entries still get their errors reported.
        if (Object* o = loader.Build((*objects)[i], nullptr)) built.push_back(o);
        loader.PopPath();
      }
    }
  }
  loader.Finish();
  if (!loader.ok()) {
    // Nothing of a bad file stays: no behaviour of it has woken, so none of them notices.
    for (Object* o : built) into.Destroy(o);
    // Flushed while the batch is still open, so the rejected objects are gone before EndBatch
    // could wake them.
    into.FlushDestroyed();
    into.EndBatch();
    error = loader.ErrorText();
    return false;
  }
  into.EndBatch();
  return true;
}

}  // namespace td
