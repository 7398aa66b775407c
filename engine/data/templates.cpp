#include "engine/data/templates.h"

#include <algorithm>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/data/loader.h"

namespace td {

TemplateStore::TemplateStore(Engine& engine)
    : engine_(engine), index_(IndexJsonFiles(std::filesystem::path(engine.config().dataRoot) / "templates", true)) {
  // The registered game's tag vocabulary: a data file's tag outside it is a typo.
  const std::vector<std::string>& tags = ComponentRegistry::Get().KnownTags();
  if (!tags.empty())
    checks_.tag = [tags](const std::string& tag, std::vector<std::string>& known) {
      if (std::find(tags.begin(), tags.end(), tag) != tags.end()) return true;
      known = tags;
      return false;
    };
}

TemplateStore::~TemplateStore() = default;

std::vector<std::string> TemplateStore::Names() const {
  std::vector<std::string> n;
  for (const auto& [k, v] : index_) n.push_back(k);
  return n;
}

std::string TemplateStore::UnknownMessage(const std::string& path) const {
  return "unknown template \"" + path + "\": not one of the templates under " + engine_.config().dataRoot +
         "/templates/" + DidYouMean(path, Names());
}

std::string TemplateStore::CycleThrough(const std::string& path) const {
  auto from = std::find(loading_.begin(), loading_.end(), path);
  if (from == loading_.end()) return {};
  std::string chain;
  for (auto it = from; it != loading_.end(); ++it) chain += *it + " -> ";
  return chain + path;
}

Object* TemplateStore::Get(const std::string& path, std::string* error) {
  if (!loading_.empty() && loading_.back() != path) cache_[loading_.back()].uses.push_back(path);
  auto it = cache_.find(path);
  if (it == cache_.end()) {
    if (!Exists(path)) {
      if (error) *error = UnknownMessage(path);
      return nullptr;
    }
    // Each nested load is a few frames of the call stack: bound them, whatever the data says.
    if (loading_.size() >= kMaxNesting) {
      if (error)
        *error = index_.at(path).generic_string() + ": not read: more than " + std::to_string(kMaxNesting) +
                 " templates would be loading at once (bases and template references nested that deep, from \"" +
                 loading_.front() + "\")";
      return nullptr;
    }
    // Cached before its fields load, so a template may name itself or a template that names it.
    Entry& e = cache_[path];
    loading_.push_back(path);
    Load(path, e);
    loading_.pop_back();
    e.loading = false;
    if (e.failed) SpreadFailure();
    it = cache_.find(path);
  }
  const Entry& e = it->second;
  if (e.failed || !e.root) {
    // Without a root yet, the template is being built on a base that (through others) needs it.
    if (error)
      *error = !e.error.empty() ? e.error
                                : e.file + ": a cycle of templates: " + CycleThrough(path) +
                                      " (a base cannot need the templates built on it)";
    return nullptr;
  }
  return e.root;
}

void TemplateStore::Load(const std::string& name, Entry& e) {
  const std::filesystem::path& file = index_.at(name);
  e.file = file.generic_string();
  Json doc;
  std::string error;
  if (!ReadJsonFile(file, e.file, doc, error)) {
    e.failed = true;
    e.error = error;
    return;
  }
  ObjectLoader loader(engine_, e.file, nullptr, checks_, &owned_);
  e.root = loader.Build(doc, nullptr);
  loader.Finish();
  if (!loader.ok()) {
    // The objects stay owned here: a template in a cycle may already point at them.
    e.failed = true;
    e.error = loader.ErrorText();
  }
}

void TemplateStore::SpreadFailure() {
  for (bool changed = true; changed;) {
    changed = false;
    for (auto& [name, e] : cache_) {
      if (e.failed || e.loading) continue;
      for (const std::string& used : e.uses) {
        auto u = cache_.find(used);
        if (u == cache_.end() || !u->second.failed) continue;
        e.failed = true;
        e.error = e.file + ": uses template \"" + used + "\", which could not be loaded\n" + u->second.error;
        changed = true;
        break;
      }
    }
  }
}

}  // namespace td
