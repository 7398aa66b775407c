#include "engine/data/loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <typeinfo>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"

namespace td {

namespace fs = std::filesystem;

bool ReadJsonFile(const fs::path& path, const std::string& shown, Json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = shown + ": cannot be read";
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    out = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // e.byte counts from 1 and points at the last character read.
    size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
    lineStart = (lineStart == std::string::npos || at == 0) ? 0 : lineStart + 1;
    size_t column = at - lineStart + 1;
    std::string detail = e.what();
    size_t p = detail.find("]");
    p = detail.find(": ", p == std::string::npos ? 0 : p);
    if (p != std::string::npos) detail = detail.substr(p + 2);
    error = shown + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": invalid JSON: " + detail;
    return false;
  }
  return true;
}

std::map<std::string, fs::path> IndexJsonFiles(const fs::path& dir, bool recursive) {
  std::map<std::string, fs::path> index;
  std::error_code ec;
  auto add = [&](const fs::directory_entry& e) {
    std::error_code fec;
    if (!e.is_regular_file(fec) || e.path().extension() != ".json") return;
    fs::path rel = e.path().lexically_relative(dir);
    std::string name = rel.generic_string();
    name.resize(name.size() - 5);
    if (!name.empty()) index.emplace(name, e.path());
  };
  if (recursive) {
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
  } else {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
  }
  return index;
}

std::string DidYouMean(const std::string& wrong, const std::vector<std::string>& candidates) {
  std::string best = ClosestName(wrong, candidates);
  return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

namespace {

std::string RelativePath(const Object* o, const Object* base) {
  std::string p;
  for (const Object* q = o; q && q != base; q = q->parent()) p = p.empty() ? q->name : q->name + "/" + p;
  return p;
}

void CollectPaths(const Object* o, const std::string& prefix, std::vector<std::string>& out) {
  for (const Object* c : o->children()) {
    std::string p = prefix.empty() ? c->name : prefix + "/" + c->name;
    out.push_back(p);
    CollectPaths(c, p, out);
  }
}

// A path "A/B/C" from one of the roots; hidden objects count.
Object* FindFromRoot(const std::vector<Object*>& roots, const std::string& path) {
  auto slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (Object* r : roots) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    if (Object* f = r->FindChild(std::string_view(path).substr(slash + 1))) return f;
  }
  return nullptr;
}

const std::vector<std::string> kObjectKeys = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
const std::vector<std::string> kInstanceKeys = {"template", "name", "tag", "active", "position",
                                                "rotation", "scale", "components", "children"};
const std::vector<std::string> kChildOverrideKeys = {"components", "active", "position", "rotation", "scale", "tag"};

}  // namespace

ObjectLoader::ObjectLoader(Engine& engine, std::string file, Scene* scene, const DataChecks& checks,
                           std::vector<std::unique_ptr<Object>>* detachedSink)
    : engine_(engine), file_(std::move(file)), scene_(scene), checks_(checks), detachedSink_(detachedSink) {}

// ---- errors and the JSON path -------------------------------------------------------------

void ObjectLoader::Error(std::string_view message) {
  std::string line = file_ + ": ";
  if (!path_.empty()) line += (path_[0] == '.' ? path_.substr(1) : path_) + ": ";
  line += message;
  if (seen_.insert(line).second) errors_.push_back(std::move(line));
}

void ObjectLoader::Expected(std::string_view expected, const Json& got) {
  Error("expected " + std::string(expected) + ", got " + DescribeJson(got));
}

void ObjectLoader::PushPath(std::string_view segment) {
  pathMarks_.push_back(path_.size());
  path_ += segment;
}

void ObjectLoader::PopPath() {
  if (pathMarks_.empty()) return;
  path_.resize(pathMarks_.back());
  pathMarks_.pop_back();
}

void ObjectLoader::AddForeignErrors(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && seen_.insert(line).second) errors_.push_back(line);
    start = end + 1;
  }
}

std::string ObjectLoader::ErrorText() const {
  std::string s;
  for (const auto& e : errors_) {
    if (!s.empty()) s += '\n';
    s += e;
  }
  return s;
}

void ObjectLoader::CheckKeys(const Json& j, const std::vector<std::string>& allowed, const std::string& what) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
    PushPath("." + it.key());
    Error("unknown key of " + what + DidYouMean(it.key(), allowed));
    PopPath();
  }
}

// ---- building -----------------------------------------------------------------------------

Object* ObjectLoader::Create(const std::string& name, Object* parent) {
  if (scene_) return scene_->CreateObject(name, parent);
  auto o = Object::CreateDetached(name);
  Object* raw = o.get();
  if (parent) raw->SetParent(parent, false);
  (detachedSink_ ? *detachedSink_ : ownDetached_).push_back(std::move(o));
  if (!templateRoot_) templateRoot_ = raw;
  return raw;
}

std::string ObjectLoader::ReadName(const Json& j, const std::string& fallback) {
  auto n = j.find("name");
  if (n == j.end()) {
    if (fallback.empty()) Error("missing \"name\" (every object needs one)");
    return fallback;
  }
  if (!n->is_string()) {
    PushPath(".name");
    Expected("a string", *n);
    PopPath();
    return fallback;
  }
  return n->get<std::string>();
}

void ObjectLoader::LoadCommon(const Json& j, Object* o, bool withActive) {
  if (auto t = j.find("tag"); t != j.end()) {
    PushPath(".tag");
    if (t->is_string()) o->SetTag(t->get<std::string>());
    else Expected("a string", *t);
    PopPath();
  }
  if (auto p = j.find("position"); p != j.end()) {
    PushPath(".position");
    TypeOpsFor<Vec3>().load(*p, &o->localPosition, *this);
    PopPath();
  }
  if (auto r = j.find("rotation"); r != j.end()) {
    PushPath(".rotation");
    TypeOpsFor<float>().load(*r, &o->localRotation, *this);
    PopPath();
  }
  if (auto s = j.find("scale"); s != j.end()) {
    PushPath(".scale");
    TypeOpsFor<Vec3>().load(*s, &o->localScale, *this);
    PopPath();
  }
  if (auto a = j.find("active"); withActive && a != j.end()) {
    PushPath(".active");
    // Objects are made active, so this only ever hides one: no behaviour wakes early.
    if (a->is_boolean()) o->SetActive(a->get<bool>());
    else Expected("true or false", *a);
    PopPath();
  }
}

Object* ObjectLoader::Build(const Json& j, Object* parent) {
  if (!j.is_object()) {
    Expected("an object {\"name\": ...}", j);
    return nullptr;
  }
  if (j.contains("template")) {
    if (scene_) return BuildInstance(j, parent);
    PushPath(".template");
    Error("a template cannot hold template instances; refer to the other template with {\"template\": name} in a field");
    PopPath();
    return nullptr;
  }
  CheckKeys(j, kObjectKeys, "an object");
  std::string name = ReadName(j, "");
  Object* o = Create(name, parent);
  LoadCommon(j, o, true);
  if (auto cs = j.find("components"); cs != j.end()) {
    if (!cs->is_array()) {
      PushPath(".components");
      Expected("a list of components", *cs);
      PopPath();
    } else {
      for (size_t i = 0; i < cs->size(); ++i) {
        PushPath(".components[" + std::to_string(i) + "]");
        LoadComponent((*cs)[i], o);
        PopPath();
      }
    }
  }
  if (auto ch = j.find("children"); ch != j.end()) {
    if (!ch->is_array()) {
      PushPath(".children");
      Expected("a list of objects", *ch);
      PopPath();
    } else {
      for (size_t i = 0; i < ch->size(); ++i) {
        PushPath(".children[" + std::to_string(i) + "]");
        Build((*ch)[i], o);
        PopPath();
      }
    }
  }
  return o;
}

void ObjectLoader::LoadComponent(const Json& entry, Object* o) {
  if (!entry.is_object()) {
    Expected("a component {\"type\": ...}", entry);
    return;
  }
  auto t = entry.find("type");
  if (t == entry.end()) {
    Error("missing \"type\" (the component's class name)");
    return;
  }
  if (!t->is_string()) {
    PushPath(".type");
    Expected("a component class name", *t);
    PopPath();
    return;
  }
  const std::string type = t->get<std::string>();
  auto& registry = ComponentRegistry::Get();
  std::unique_ptr<Behaviour> b = registry.Create(type);
  if (!b) {
    PushPath(".type");
    Error("unknown component type \"" + type + "\"" + DidYouMean(type, registry.Names()));
    PopPath();
    return;
  }
  // Set before the behaviour joins the object, so nothing in the scene reacts yet.
  if (auto en = entry.find("enabled"); en != entry.end()) {
    PushPath(".enabled");
    if (en->is_boolean()) b->SetEnabled(en->get<bool>());
    else Expected("true or false", *en);
    PopPath();
  }
  PushPath(" (" + type + ")");
  holder_ = o;
  LoadRecord(b->Fields(), b->FieldSelf(), entry, *this, {"type", "enabled"});
  ReportDataProblems(*b);
  holder_ = nullptr;
  PopPath();
  o->AddComponent(std::move(b));
}

void ObjectLoader::ReportDataProblems(const Behaviour& b) {
  std::vector<Behaviour::DataProblem> problems;
  b.ValidateData(problems);
  for (const auto& p : problems) {
    PushPath("." + p.field);
    Error(p.message);
    PopPath();
  }
}

Object* ObjectLoader::UseTemplate(const std::string& name) {
  TemplateStore& store = engine_.templates();
  if (!store.Exists(name)) {
    Error("unknown template \"" + name + "\"" + DidYouMean(name, store.Names()));
    return nullptr;
  }
  std::string why;
  Object* t = store.Get(name, &why);
  if (!t) {
    Error("template \"" + name + "\" could not be loaded");
    AddForeignErrors(why);
  }
  return t;
}

Object* ObjectLoader::BuildInstance(const Json& j, Object* parent) {
  CheckKeys(j, kInstanceKeys, "a template instance");
  const Json& tj = j["template"];
  PushPath(".template");
  Object* t = nullptr;
  if (!tj.is_string()) Expected("a template name", tj);
  else t = UseTemplate(tj.get<std::string>());
  PopPath();
  if (!t) return nullptr;
  const std::string templateName = tj.get<std::string>();
  std::string name = ReadName(j, t->name);

  // One override target: the instance root ("") or a named descendant.
  struct Target {
    std::string path;     // inside the template
    std::string segment;  // JSON path of its overrides
    const Json* json;
    Object* inTemplate;
    struct Comp {
      std::string type;
      const Json* fields;
      const std::type_info* kind;
    };
    std::vector<Comp> comps;
  };
  std::vector<Target> targets;
  targets.push_back({"", "", &j, t, {}});
  if (auto ch = j.find("children"); ch != j.end()) {
    PushPath(".children");
    if (!ch->is_object()) {
      Expected("an object {\"Child/Path\": {overrides}}", *ch);
    } else {
      std::vector<std::string> paths;
      CollectPaths(t, "", paths);
      for (auto it = ch->begin(); it != ch->end(); ++it) {
        std::string seg = "[\"" + it.key() + "\"]";
        PushPath(seg);
        Object* c = it.key().empty() ? nullptr : t->FindChild(it.key());
        if (!c) {
          Error("template \"" + templateName + "\" has no child \"" + it.key() + "\"" + DidYouMean(it.key(), paths));
        } else if (!it.value().is_object()) {
          Expected("an object of overrides {\"components\": ..., \"active\": ..., \"position\": ...}", it.value());
        } else {
          CheckKeys(it.value(), kChildOverrideKeys, "a child override");
          targets.push_back({it.key(), ".children" + seg, &it.value(), c, {}});
        }
        PopPath();
      }
    }
    PopPath();
  }

  // Checks the overrides against the template, and sets the active and enabled flags on the
  // template for the moment of cloning: the clone then starts in its final state and no
  // behaviour of it wakes before the scene is complete.
  std::vector<std::function<void()>> restore;
  auto& registry = ComponentRegistry::Get();
  for (Target& tg : targets) {
    PushPath(tg.segment);
    if (auto a = tg.json->find("active"); a != tg.json->end()) {
      PushPath(".active");
      if (!a->is_boolean()) {
        Expected("true or false", *a);
      } else if (a->get<bool>() != tg.inTemplate->activeSelf()) {
        Object* o = tg.inTemplate;
        bool was = o->activeSelf();
        o->SetActive(a->get<bool>());
        restore.push_back([o, was] { o->SetActive(was); });
      }
      PopPath();
    }
    if (auto cs = tg.json->find("components"); cs != tg.json->end()) {
      PushPath(".components");
      if (!cs->is_object()) {
        Expected("an object {\"ComponentType\": {field overrides}}", *cs);
      } else {
        for (auto it = cs->begin(); it != cs->end(); ++it) {
          const std::string& type = it.key();
          PushPath("." + type);
          std::unique_ptr<Behaviour> probe = registry.Create(type);
          const auto& list = tg.inTemplate->behaviours();
          size_t index = list.size();
          if (probe)
            for (size_t i = 0; i < list.size(); ++i)
              if (typeid(*list[i]) == typeid(*probe)) { index = i; break; }
          std::string where = tg.path.empty() ? t->name : t->name + "/" + tg.path;
          if (!probe) {
            Error("unknown component type \"" + type + "\"" + DidYouMean(type, registry.Names()));
          } else if (index == list.size()) {
            Error("template \"" + templateName + "\" has no " + type + " on \"" + where + "\"");
          } else if (!it.value().is_object()) {
            Expected("an object of field overrides", it.value());
          } else {
            if (auto en = it.value().find("enabled"); en != it.value().end()) {
              PushPath(".enabled");
              if (!en->is_boolean()) {
                Expected("true or false", *en);
              } else {
                Behaviour* b = list[index].get();
                bool was = b->enabled();
                b->SetEnabled(en->get<bool>());
                restore.push_back([b, was] { b->SetEnabled(was); });
              }
              PopPath();
            }
            tg.comps.push_back({type, &it.value(), &typeid(*list[index])});
          }
          PopPath();
        }
      }
      PopPath();
    }
    PopPath();
  }

  Object* c = scene_->Instantiate(*t, {}, 0, parent);
  for (auto it = restore.rbegin(); it != restore.rend(); ++it) (*it)();
  // Scene-file instances keep the template's own name and place unless the file says otherwise.
  c->name = name;
  c->localPosition = t->localPosition;
  c->localRotation = t->localRotation;
  c->localScale = t->localScale;

  for (const Target& tg : targets) {
    Object* co = tg.path.empty() ? c : c->FindChild(tg.path);
    if (!co) continue;
    PushPath(tg.segment);
    LoadCommon(*tg.json, co, false);
    for (const auto& comp : tg.comps) {
      Behaviour* b = nullptr;
      for (const auto& cb : co->behaviours())
        if (typeid(*cb) == *comp.kind) { b = cb.get(); break; }
      if (!b) continue;
      PushPath(".components." + comp.type);
      holder_ = co;
      LoadRecord(b->Fields(), b->FieldSelf(), *comp.fields, *this, {"enabled"});
      ReportDataProblems(*b);
      holder_ = nullptr;
      PopPath();
    }
    PopPath();
  }
  return c;
}

// ---- references ---------------------------------------------------------------------------

void ObjectLoader::ResolveObject(const Json& value, std::function<bool(Object*)> assign, std::string_view need) {
  static const char* kShape = "a reference {\"object\": path}, {\"child\": path} or {\"template\": name}";
  if (!value.is_object() || value.size() != 1 || !value.begin()->is_string()) {
    Expected(kShape, value);
    return;
  }
  const std::string& key = value.begin().key();
  RefKind kind;
  if (key == "object") kind = RefKind::Object;
  else if (key == "child") kind = RefKind::Child;
  else if (key == "template") kind = RefKind::Template;
  else {
    Expected(kShape, value);
    return;
  }
  if (kind == RefKind::Object && !scene_) {
    Error("a template cannot refer to scene objects; use {\"child\": path} or {\"template\": name}");
    return;
  }
  pending_.push_back({path_, kind, value.begin()->get<std::string>(), value, holder_, std::move(assign), std::string(need)});
}

void ObjectLoader::ResolveReferences() {
  std::string savedPath = path_;
  std::vector<PendingRef> pending;
  pending.swap(pending_);
  // Loading the templates named here adds nothing to the scene, so its roots stay as they are.
  const std::vector<Object*> roots = scene_ ? scene_->roots() : std::vector<Object*>{};
  for (PendingRef& r : pending) {
    path_ = r.path;
    Object* target = nullptr;
    switch (r.kind) {
      case RefKind::Object: {
        target = FindFromRoot(roots, r.target);
        if (!target) {
          std::vector<std::string> paths;
          for (Object* root : roots) {
            paths.push_back(root->name);
            CollectPaths(root, root->name, paths);
          }
          Error("no object \"" + r.target + "\" in the scene" + DidYouMean(r.target, paths));
        }
        break;
      }
      case RefKind::Child: {
        Object* base = scene_ ? r.holder : templateRoot_;
        if (!base) {
          Error("a {\"child\": path} reference needs an object to start from; use {\"object\": path}");
          break;
        }
        target = base->FindChild(r.target);
        if (!target) {
          std::vector<std::string> paths;
          CollectPaths(base, "", paths);
          std::string where = scene_ ? RelativePath(base, nullptr) : base->name;
          Error("no child \"" + r.target + "\" under \"" + where + "\"" + DidYouMean(r.target, paths));
        }
        break;
      }
      case RefKind::Template:
        target = UseTemplate(r.target);
        break;
    }
    if (target && !r.assign(target)) Error("expected " + r.need + ", got " + r.value.dump());
  }
  path_ = savedPath;
}

void ObjectLoader::ResolveAsset(const Json& value, std::function<bool(Asset*)> assign, std::string_view need) {
  if (!value.is_object() || value.size() != 1 || !value.contains("asset") || !value["asset"].is_string()) {
    Expected("an asset reference {\"asset\": name}", value);
    return;
  }
  std::string why;
  Asset* a = engine_.assets().Get(value["asset"].get<std::string>(), &why);
  if (!a) Error(why);
  else if (!assign(a)) Error("expected " + std::string(need) + ", got " + value.dump());
}

void ObjectLoader::CheckSprite(const std::string& name) {
  if (name.empty()) Error("expected a sprite name, got \"\"");
  else if (checks_.sprite && !checks_.sprite(name)) Error("unknown sprite \"" + name + "\"");
}

void ObjectLoader::CheckSound(const std::string& name) {
  if (name.empty()) Error("expected a sound name, got \"\"");
  else if (checks_.sound && !checks_.sound(name)) Error("unknown sound \"" + name + "\"");
}

}  // namespace td
