/*
 * Turns JSON text into game objects: scene objects, template instances, templates and variants
 * built on a base template. Build picks the form of an entry and passes it on to the component and
 * child steps, which record mistakes under the current path_ and carry on, so one load can report
 * many errors. Object references and the components' own checks are queued on the way, because a
 * target may come later in the file. Finish therefore has to run after building; it fills the
 * references first and then runs the checks. With a scene the objects go into it; without one they
 * are detached and owned by the sink or the loader.
 */
#include "engine/data/loader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

namespace {

// "line L, column C" of the byte at `at` (0-based).
std::string LineColumn(const std::string& text, size_t at) {
  // A place past the end is moved back to the end, so an error at the end of the text still gets a
  // position.
  at = std::min(at, text.size());
  size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  size_t lineStart = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// The first place of a parsed document that the parser accepts but the game cannot: lists and
// objects nested deeper than kMaxJsonDepth, or a number beyond a double (the parser throws for
// one without saying where). Strings are skipped; everything else is plain JSON.
bool FindUnreadable(const std::string& text, size_t& at, std::string& why) {
  // Runs on text the parser has already gone through without a syntax error, so brackets are known
  // to match and a plain counter is enough for the depth.
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Brackets and digits inside a string must not count. A backslash skips the character after
      // it, so an escaped quote does not end the string.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '[' || c == '{') {
      // Exactly kMaxJsonDepth open levels are accepted; the bracket that opens one more is the
      // place reported.
      if (++depth > kMaxJsonDepth) {
        at = i;
        why = "lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return true;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = text.find_first_not_of("+-.0123456789eE", i);
      if (end == std::string::npos) end = text.size();
      const std::string number = text.substr(i, end - i);
      // Overflow makes strtod return infinity. A tiny number such as 1e-400 comes out as zero or
      // nearly so, which is finite and accepted.
      if (!std::isfinite(std::strtod(number.c_str(), nullptr))) {
        at = i;
        // Long numbers are cut to 21 characters plus three dots, so the message shows at most 24.
        why = "number too large: " + (number.size() > 24 ? number.substr(0, 21) + "..." : number);
        return true;
      }
      // Steps onto the number's last character, since the loop's own ++i moves past it.
      i = end - 1;
    }
  }
  return false;
}

}  // namespace

// Reads the whole file, parses it, then refuses what the game cannot hold. On false `error` holds
// one message that starts with `shown`; `out` is then either untouched (unreadable file, bad
// syntax) or null.
bool ReadJsonFile(const fs::path& path, const std::string& shown, Json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = shown + ": cannot be read";
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The parser and the value's destructor use their own stacks, not the call stack, so a deep
  // document is parsed first and refused after; syntax errors keep their own place that way.
  std::string libraryError;
  try {
    out = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // e.byte counts from 1 and points at the last character read.
    std::string detail = e.what();
    // The library's text opens with its own tag in brackets and its own position. All up to the
    // first ": " after the bracket is cut, because LineColumn supplies the place.
    size_t p = detail.find("]");
    p = detail.find(": ", p == std::string::npos ? 0 : p);
    if (p != std::string::npos) detail = detail.substr(p + 2);
    error = shown + ": " + LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": invalid JSON: " + detail;
    return false;
  } catch (const Json::exception& e) {
    // Not a syntax error, so there is no position yet. The text is kept until FindUnreadable has
    // had a chance to find the exact spot.
    libraryError = e.what();
  }
  size_t at = 0;
  std::string why;
  if (FindUnreadable(text, at, why)) {
    // Parsing may have succeeded here, as with a deep document, so the value is dropped to keep a
    // refused document from being used.
    out = nullptr;
    error = shown + ": " + LineColumn(text, at) + ": invalid JSON: " + why;
    return false;
  }
  // The parser refused the document but the scan found no cause, so the library's message is
  // passed on without a position.
  if (!libraryError.empty()) {
    out = nullptr;
    error = shown + ": invalid JSON: " + libraryError;
    return false;
  }
  return true;
}

// Maps names to files, sorted by name. With `recursive`, "waves/boss.json" under `dir` is listed
// as "waves/boss". A missing or unreadable directory gives an empty or partial index without an
// error.
std::map<std::string, fs::path> IndexJsonFiles(const fs::path& dir, bool recursive) {
  std::map<std::string, fs::path> index;
  std::error_code ec;
  auto add = [&](const fs::directory_entry& e) {
    // A separate code from `ec`: a failed query on one file skips that file, while an error in
    // `ec` would end the whole walk.
    std::error_code fec;
    if (!e.is_regular_file(fec) || e.path().extension() != ".json") return;
    fs::path rel = e.path().lexically_relative(dir);
    std::string name = rel.generic_string();
    // Takes off the five characters of ".json", which the extension test above has made certain
    // are there.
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

// The hint begins with a space so that it can be appended directly to a message; with no close
// name it is empty and the message stands as it is.
std::string DidYouMean(const std::string& wrong, const std::vector<std::string>& candidates) {
  std::string best = ClosestName(wrong, candidates);
  return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

namespace {

// Climbs from `o` and puts each name in front, leaving `base` itself out. With a null base the
// path starts at the root, as "A/B/C".
std::string RelativePath(const Object* o, const Object* base) {
  std::string p;
  for (const Object* q = o; q && q != base; q = q->parent()) p = p.empty() ? q->name : q->name + "/" + p;
  return p;
}

// Adds the path of each descendant, parents before their children, but not `o` itself. A caller
// that wants paths from a root passes the root's name as prefix and adds the root on its own.
void CollectPaths(const Object* o, const std::string& prefix, std::vector<std::string>& out) {
  for (const Object* c : o->children()) {
    std::string p = prefix.empty() ? c->name : prefix + "/" + c->name;
    out.push_back(p);
    CollectPaths(c, p, out);
  }
}

// A path "A/B/C" from one of the roots; hidden objects count.
Object* FindFromRoot(const std::vector<Object*>& roots, const std::string& path) {
  // Without a slash `substr(0, npos)` is the whole path. Several roots may share a name, so when
  // one lacks the rest of the path the search goes on with the next.
  auto slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (Object* r : roots) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    if (Object* f = r->FindChild(std::string_view(path).substr(slash + 1))) return f;
  }
  return nullptr;
}

// The first component of exactly this class.
Behaviour* ComponentOfKind(const Object& o, const std::type_info& kind) {
  // A derived class does not match, and with two components of the same class only the first is
  // found, so overrides by type reach that one.
  for (const auto& b : o.behaviours()) {
    const Behaviour& each = *b;
    if (typeid(each) == kind) return b.get();
  }
  return nullptr;
}

// A reference as the file wrote it, shortened like every value in messages.
std::string RefText(const Json& v) {
  // Messages say "got" and then the reference; the leading words are removed so that the JSON
  // itself follows.
  std::string s = DescribeJson(v);
  const std::string prefix = "an object ";
  return s.rfind(prefix, 0) == 0 ? s.substr(prefix.size()) : s;
}

// These lists are what CheckKeys accepts for each form of entry. In a plain object "components"
// and "children" are lists of new parts, while in instances and variants they are maps of
// overrides to existing parts.
const std::vector<std::string> kObjectKeys = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
const std::vector<std::string> kInstanceKeys = {"template", "name", "tag", "active", "position",
                                                "rotation", "scale", "components", "children"};
// A child override has no "children" of its own: deeper objects are addressed by a longer path
// from the template's root, such as "Arm/Hand".
const std::vector<std::string> kChildOverrideKeys = {"components", "active", "position", "rotation", "scale", "tag"};
// Since "components" and "children" hold overrides here, new parts come under "addComponents" and
// "addChildren".
const std::vector<std::string> kVariantKeys = {"base",  "name",       "tag",      "active",        "position",   "rotation",
                                               "scale", "components", "children", "addComponents", "addChildren"};
const std::vector<std::string> kVariantChildKeys = {"components", "active", "position",      "rotation",
                                                    "scale",      "tag",    "addComponents", "addChildren"};

}  // namespace

// A null `scene` selects template mode, which changes what Build allows and where Create puts
// objects. A given `detachedSink` is kept as a pointer and has to outlive the building.
ObjectLoader::ObjectLoader(Engine& engine, std::string file, Scene* scene, const DataChecks& checks,
                           std::vector<std::unique_ptr<Object>>* detachedSink)
    : engine_(engine), file_(std::move(file)), scene_(scene), checks_(checks), detachedSink_(detachedSink) {}

// ---- errors and the JSON path -------------------------------------------------------------

void ObjectLoader::Error(std::string_view message) {
  // Builds "file: path: message" without the path's leading dot, so ".children[0].tag" reads
  // "children[0].tag". A line recorded before is dropped, which keeps a mistake met twice from
  // being listed twice.
  std::string line = file_ + ": ";
  if (!path_.empty()) line += (path_[0] == '.' ? path_.substr(1) : path_) + ": ";
  line += message;
  if (seen_.insert(line).second) errors_.push_back(std::move(line));
}

void ObjectLoader::Expected(std::string_view expected, const Json& got) {
  Error("expected " + std::string(expected) + ", got " + DescribeJson(got));
}

// Segments bring their own punctuation, as ".tag" or "[2]". The old length is stored, so PopPath
// can cut back exactly; every early return between the two needs its own PopPath.
void ObjectLoader::PushPath(std::string_view segment) {
  pathMarks_.push_back(path_.size());
  path_ += segment;
}

void ObjectLoader::PopPath() {
  if (pathMarks_.empty()) return;
  path_.resize(pathMarks_.back());
  pathMarks_.pop_back();
}

// Splits text from another loading step into lines and stores them unchanged, because they carry
// their own file and place. Empty lines and lines already seen are skipped.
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

// Unknown keys are reported and loading goes on. `j` has to be an object, since the iterators of
// other values have no key.
void ObjectLoader::CheckKeys(const Json& j, const std::vector<std::string>& allowed, const std::string& what) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
    PushPath("." + it.key());
    Error("unknown key of " + what + DidYouMean(it.key(), allowed));
    PopPath();
  }
}

// ---- full objects -------------------------------------------------------------------------

Object* ObjectLoader::Create(const std::string& name, Object* parent) {
  // The scene owns what it creates. In template mode each object, child or root, is owned by the
  // one flat list, and parent links carry no ownership.
  if (scene_) return scene_->CreateObject(name, parent);
  auto o = Object::CreateDetached(name);
  Object* raw = o.get();
  if (parent) raw->SetParent(parent, false);
  (detachedSink_ ? *detachedSink_ : ownDetached_).push_back(std::move(o));
  // The first detached object becomes the start for {"child": path} references, so the root must
  // be created before anything below it.
  if (!templateRoot_) templateRoot_ = raw;
  return raw;
}

// A plain object passes an empty fallback, which makes the name required; instances and variants
// pass their template's name. After an error the fallback is still returned, so building continues
// and can find further mistakes.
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

void ObjectLoader::CheckTag(const std::string& tag) {
  // Without a tag check each tag is accepted. An unknown tag is an error, but LoadCommon sets it
  // all the same.
  if (!checks_.tag) return;
  std::vector<std::string> known;
  if (!checks_.tag(tag, known)) Error("unknown tag \"" + tag + "\"" + DidYouMean(tag, known));
}

// Absent keys leave the object's values as they are, so the same code serves new objects and
// overrides. The path is pushed before each load so that errors raised inside it name the key.
void ObjectLoader::LoadCommon(const Json& j, Object* o, bool withActive) {
  if (auto t = j.find("tag"); t != j.end()) {
    PushPath(".tag");
    if (t->is_string()) {
      CheckTag(t->get<std::string>());
      o->SetTag(t->get<std::string>());
    } else {
      Expected("a string", *t);
    }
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
  // Overrides pass false for `withActive`, because ReadActive has already taken their flag into
  // the target.
  if (auto a = j.find("active"); withActive && a != j.end()) {
    PushPath(".active");
    // Objects are made active, so this only ever hides one: no behaviour wakes early.
    if (a->is_boolean()) o->SetActive(a->get<bool>());
    else Expected("true or false", *a);
    PopPath();
  }
}

// Chooses the form of an entry. Null means that the entry was refused and an error recorded; in a
// list of children the others are still built.
Object* ObjectLoader::Build(const Json& j, Object* parent) {
  if (!j.is_object()) {
    Expected("an object {\"name\": ...}", j);
    return nullptr;
  }
  if (j.contains("base")) {
    // Only the root of a template file has neither scene nor parent. Children, also those under
    // "addChildren", arrive with a parent and so cannot have a base.
    if (!scene_ && !parent) return BuildVariant(j);
    PushPath(".base");
    Error(scene_ ? "a scene object cannot have a base; use a template instance {\"template\": name}"
                 : "only the root of a template file may be built on a base");
    PopPath();
    return nullptr;
  }
  if (j.contains("template")) {
    if (scene_) return BuildInstance(j, parent);
    PushPath(".template");
    Error("a template cannot hold template instances; refer to the other template with {\"template\": name} in a field");
    PopPath();
    return nullptr;
  }
  return BuildObject(j, parent);
}

// The active flag is set by LoadCommon before any component joins, so the components of a hidden
// object find it already hidden. Children come last and follow the parent's components in creation
// order.
Object* ObjectLoader::BuildObject(const Json& j, Object* parent) {
  CheckKeys(j, kObjectKeys, "an object");
  Object* o = Create(ReadName(j, ""), parent);
  LoadCommon(j, o, true);
  LoadComponentList(j, "components", o);
  BuildChildList(j, "children", o);
  return o;
}

// Also used for "addComponents", hence the key parameter. A bad entry is reported under its index,
// as in ".components[2]", and the rest of the list still loads.
void ObjectLoader::LoadComponentList(const Json& j, const char* key, Object* o) {
  auto cs = j.find(key);
  if (cs == j.end()) return;
  const std::string at = std::string(".") + key;
  if (!cs->is_array()) {
    PushPath(at);
    Expected("a list of components", *cs);
    PopPath();
    return;
  }
  for (size_t i = 0; i < cs->size(); ++i) {
    PushPath(at + "[" + std::to_string(i) + "]");
    LoadComponent((*cs)[i], o);
    PopPath();
  }
}

void ObjectLoader::BuildChildList(const Json& j, const char* key, Object* o) {
  auto ch = j.find(key);
  if (ch == j.end()) return;
  const std::string at = std::string(".") + key;
  if (!ch->is_array()) {
    PushPath(at);
    Expected("a list of objects", *ch);
    PopPath();
    return;
  }
  for (size_t i = 0; i < ch->size(); ++i) {
    PushPath(at + "[" + std::to_string(i) + "]");
    Build((*ch)[i], o);
    PopPath();
  }
}

// Creates a component by class name, fills it and only then hands it to the object, so what runs
// on joining sees the loaded fields. Object references are the exception: they are filled in
// Finish.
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
  // The class name goes into the path, as in "components[0] (Type)", since an index alone says
  // little to whoever wrote the file.
  PushPath(" (" + type + ")");
  // ResolveObject copies holder_ into each reference read during LoadRecord; it is the object from
  // which a scene's {"child": path} starts.
  holder_ = o;
  LoadRecord(b->Fields(), b->FieldSelf(), entry, *this, {"type", "enabled"});
  QueueChecks(*b);
  holder_ = nullptr;
  PopPath();
  // Only ownership moves, not the component, so the pointer that QueueChecks stored above still
  // points at it.
  o->AddComponent(std::move(b));
}

// Stores the path as it is now, because path_ has moved on by the time RunChecks reports. The
// component must stay alive until then.
void ObjectLoader::QueueChecks(const Behaviour& b) { checksToRun_.push_back({path_, &b}); }

Object* ObjectLoader::UseTemplate(const std::string& name) {
  TemplateStore& store = engine_.templates();
  // A name that does not exist gets a spelling hint; one that exists but fails to load gets a line
  // for this place of use, followed by the template's own errors.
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

// ---- instances and variants: the shared override steps -----------------------------------

Object* ObjectLoader::ReadTemplateName(const Json& j, const char* key, OverrideForm form, std::string& name) {
  // The key must be present, which Build has tested. `name` is set only from a string, and null
  // comes back with an error already recorded.
  const Json& tj = *j.find(key);
  PushPath(std::string(".") + key);
  Object* t = nullptr;
  if (!tj.is_string()) {
    Expected("a template name", tj);
  } else {
    name = tj.get<std::string>();
    // A base still being read is waiting, directly or through others, for this very file.
    std::string cycle = form == OverrideForm::Variant ? engine_.templates().CycleThrough(name) : std::string();
    if (!cycle.empty()) Error("a cycle of templates: " + cycle + " (a base cannot need the templates built on it)");
    else t = UseTemplate(name);
  }
  PopPath();
  return t;
}

// Reads and checks the overrides without changing the base or any copy. The first target is the
// root, with an empty path and segment; each valid "children" entry adds another. Targets keep
// pointers into `j` and into the base, so both must outlive them.
std::vector<ObjectLoader::OverrideTarget> ObjectLoader::ReadOverrideTargets(const Json& j, Object& base,
                                                                            const std::string& baseName,
                                                                            OverrideForm form) {
  const bool variant = form == OverrideForm::Variant;
  std::vector<OverrideTarget> targets(1);
  targets[0].json = &j;
  targets[0].inBase = &base;
  if (auto ch = j.find("children"); ch != j.end()) {
    PushPath(".children");
    if (!ch->is_object()) {
      Expected("an object {\"Child/Path\": {overrides}}", *ch);
    } else {
      for (auto it = ch->begin(); it != ch->end(); ++it) {
        const std::string& key = it.key();
        const std::string segment = "[\"" + key + "\"]";
        PushPath(segment);
        Object* c = key.empty() ? nullptr : base.FindChild(key);
        // Null removes a child only in a variant. In an instance it falls to the error below, so
        // an instance's targets have non-null json.
        const bool removed = variant && it.value().is_null();
        if (!c) {
          std::vector<std::string> paths;
          CollectPaths(&base, "", paths);
          Error("template \"" + baseName + "\" has no child \"" + key + "\"" + DidYouMean(key, paths));
        } else if (!removed && !it.value().is_object()) {
          Expected(variant ? "an object of overrides {\"components\": ..., \"active\": ...}, or null to remove the child"
                           : "an object of overrides {\"components\": ..., \"active\": ..., \"position\": ...}",
                   it.value());
        } else {
          if (!removed)
            CheckKeys(it.value(), variant ? kVariantChildKeys : kChildOverrideKeys,
                      variant ? "a child override of a variant" : "a child override");
          OverrideTarget tg;
          tg.childPath = key;
          // Kept in full, as .children["Arm/Hand"], so that later steps can push this place again
          // after the path has been popped.
          tg.segment = ".children" + segment;
          tg.json = removed ? nullptr : &it.value();
          tg.inBase = c;
          targets.push_back(std::move(tg));
        }
        PopPath();
      }
    }
    PopPath();
  }
  // A second pass reads flags and components, the same way for the root and the children. Removed
  // children have nothing to read.
  for (OverrideTarget& tg : targets) {
    if (!tg.json) continue;
    PushPath(tg.segment);
    ReadActive(*tg.json, tg);
    if (auto cs = tg.json->find("components"); cs != tg.json->end()) {
      std::string where = tg.childPath.empty() ? base.name : base.name + "/" + tg.childPath;
      ReadComponentOverrides(*cs, tg, where, baseName, form);
    }
    PopPath();
  }
  return targets;
}

void ObjectLoader::ReadActive(const Json& j, OverrideTarget& tg) {
  auto a = j.find("active");
  if (a == j.end()) return;
  PushPath(".active");
  // Three states: 1 and 0 for a flag in the file, and the untouched initial value otherwise. Users
  // test for >= 0 before applying it.
  if (a->is_boolean()) tg.active = a->get<bool>() ? 1 : 0;
  else Expected("true or false", *a);
  PopPath();
}

void ObjectLoader::ReadComponentOverrides(const Json& cs, OverrideTarget& tg, const std::string& where,
                                          const std::string& baseName, OverrideForm form) {
  const bool variant = form == OverrideForm::Variant;
  auto& registry = ComponentRegistry::Get();
  PushPath(".components");
  if (!cs.is_object()) {
    Expected(variant ? "an object {\"ComponentType\": {field overrides} or null}"
                     : "an object {\"ComponentType\": {field overrides}}",
             cs);
    PopPath();
    return;
  }
  for (auto it = cs.begin(); it != cs.end(); ++it) {
    const std::string& type = it.key();
    PushPath("." + type);
    // The probe exists to turn the name into a class and is thrown away; its dynamic type then
    // finds the component in the base. An override cannot add a component, so one the base lacks
    // is an error.
    std::unique_ptr<Behaviour> probe = registry.Create(type);
    const Behaviour* made = probe.get();
    Behaviour* inBase = made ? ComponentOfKind(*tg.inBase, typeid(*made)) : nullptr;
    const bool removed = variant && it.value().is_null();
    if (!probe) {
      Error("unknown component type \"" + type + "\"" + DidYouMean(type, registry.Names()));
    } else if (!inBase) {
      Error("template \"" + baseName + "\" has no " + type + " on \"" + where + "\"");
    } else if (!removed && !it.value().is_object()) {
      Expected(variant ? "an object of field overrides, or null to remove the component" : "an object of field overrides",
               it.value());
    } else {
      ComponentOverride co;
      co.type = type;
      // Null fields mark the component for removal. CopyBase leaves it out and ApplyOverrides
      // passes over it.
      co.fields = removed ? nullptr : &it.value();
      const Behaviour& found = *inBase;
      // Type information lasts as long as the program, so this pointer is still good after the
      // probe is gone.
      co.kind = &typeid(found);
      // For a removed component both sides are the end iterator, so the block is skipped without a
      // lookup in a null value.
      if (auto en = removed ? it.value().end() : it.value().find("enabled"); en != it.value().end()) {
        PushPath(".enabled");
        if (en->is_boolean()) co.enabled = en->get<bool>() ? 1 : 0;
        else Expected("true or false", *en);
        PopPath();
      }
      tg.comps.push_back(std::move(co));
    }
    PopPath();
  }
  PopPath();
}

// Writes one target's overrides into the copy `o`, not into the base; tg.json must not be null.
// Variants pass `withFlags`, while instances do not, because InstantiateFlagged has already copied
// their flags in.
void ObjectLoader::ApplyOverrides(const OverrideTarget& tg, Object* o, bool withFlags) {
  PushPath(tg.segment);
  LoadCommon(*tg.json, o, false);
  if (withFlags && tg.active >= 0) o->SetActive(tg.active == 1);
  for (const ComponentOverride& comp : tg.comps) {
    Behaviour* b = comp.fields ? ComponentOfKind(*o, *comp.kind) : nullptr;
    if (!b) continue;
    if (withFlags && comp.enabled >= 0) b->SetEnabled(comp.enabled == 1);
    PushPath(".components." + comp.type);
    holder_ = o;
    LoadRecord(b->Fields(), b->FieldSelf(), *comp.fields, *this, {"enabled"});
    // The check is queued again for the copy because its fields have changed. Components copied
    // without an override are not queued.
    QueueChecks(*b);
    holder_ = nullptr;
    PopPath();
  }
  PopPath();
}

// Children added here go through Build with a parent, so they are ordinary template objects, and
// their references and checks are queued like any others.
void ObjectLoader::AddParts(const Json& j, Object* o) {
  LoadComponentList(j, "addComponents", o);
  BuildChildList(j, "addChildren", o);
}

// ---- instances ----------------------------------------------------------------------------

Object* ObjectLoader::InstantiateFlagged(Object& t, const std::vector<OverrideTarget>& targets, Object* parent) {
  // Puts the flags on the template itself for the length of one copy. Scene::Instantiate may wake
  // behaviours as it ends, and by then a part that the file hides or disables must already be off.
  // A return added before the restore loop would leave the template changed for later copies.
  std::vector<std::function<void()>> restore;
  for (const OverrideTarget& tg : targets) {
    Object* o = tg.inBase;
    if (tg.active >= 0 && (tg.active == 1) != o->activeSelf()) {
      bool was = o->activeSelf();
      o->SetActive(tg.active == 1);
      restore.push_back([o, was] { o->SetActive(was); });
    }
    for (const ComponentOverride& comp : tg.comps) {
      Behaviour* b = comp.enabled >= 0 ? ComponentOfKind(*o, *comp.kind) : nullptr;
      if (!b) continue;
      bool was = b->enabled();
      b->SetEnabled(comp.enabled == 1);
      restore.push_back([b, was] { b->SetEnabled(was); });
    }
  }
  Object* c = scene_->Instantiate(t, {}, 0, parent);
  // Undone in reverse, so that if something was changed twice its first value wins: changes true
  // to false to true are undone to false, then to true.
  for (auto it = restore.rbegin(); it != restore.rend(); ++it) (*it)();
  return c;
}

// Makes the scene copy first and loads the field overrides into it afterwards, so the template's
// own fields stay as they were. Null means that the template could not be used.
Object* ObjectLoader::BuildInstance(const Json& j, Object* parent) {
  CheckKeys(j, kInstanceKeys, "a template instance");
  std::string templateName;
  Object* t = ReadTemplateName(j, "template", OverrideForm::Instance, templateName);
  if (!t) return nullptr;
  std::string name = ReadName(j, t->name);
  std::vector<OverrideTarget> targets = ReadOverrideTargets(j, *t, templateName, OverrideForm::Instance);
  // Instantiate names the copy "(Clone)" and places it at the origin; the lines below replace both
  // before the file's own position, rotation and scale are applied.
  Object* c = InstantiateFlagged(*t, targets, parent);
  // Scene-file instances keep the template's own name and place unless the file says otherwise.
  c->name = name;
  c->localPosition = t->localPosition;
  c->localRotation = t->localRotation;
  c->localScale = t->localScale;
  for (const OverrideTarget& tg : targets)
    if (Object* co = tg.childPath.empty() ? c : c->FindChild(tg.childPath)) ApplyOverrides(tg, co, false);
  return c;
}

// ---- variants -----------------------------------------------------------------------------

Object* ObjectLoader::CopyBase(const Object& base, const std::vector<OverrideTarget>& targets,
                               std::unordered_map<const Object*, Object*>& copies) {
  // Copies the base without its removed parts, in two passes: first all objects and components,
  // then the fields. `copies` receives the pairs of original and copy, by which BuildVariant finds
  // its targets.
  std::set<const Object*> droppedObjects;
  std::set<const Behaviour*> droppedComponents;
  for (const OverrideTarget& tg : targets) {
    if (!tg.json) droppedObjects.insert(tg.inBase);
    for (const ComponentOverride& comp : tg.comps)
      if (!comp.fields) droppedComponents.insert(ComponentOfKind(*tg.inBase, *comp.kind));
  }
  CloneMap map;
  // Links to a dropped part read empty in the copy instead of pointing into the base.
  auto drop = [&map](const Object& gone) {
    // Walks the whole removed subtree, because a kept component may link to an object or component
    // deep inside it.
    std::vector<const Object*> stack{&gone};
    while (!stack.empty()) {
      const Object* o = stack.back();
      stack.pop_back();
      map.Add(o->handle(), Handle{});
      for (const auto& b : o->behaviours()) map.Add(b->handle(), Handle{});
      stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
  };
  std::vector<std::pair<const Behaviour*, Behaviour*>> pairs;
  struct Step {
    const Object* source;
    Object* parent;
  };
  std::vector<Step> steps{{&base, nullptr}};
  Object* root = nullptr;
  while (!steps.empty()) {
    // Taken by value, since the pushes further down may move the stack's storage. The base itself
    // is not among the dropped objects, as its target has json, so a root gets made.
    Step s = steps.back();
    steps.pop_back();
    if (droppedObjects.count(s.source)) {
      drop(*s.source);
      continue;
    }
    const Object& src = *s.source;
    // The parent was created in an earlier step, so it can be linked at once. The first object
    // made is the variant's root, which Create also records as templateRoot_.
    Object* c = Create(src.name, s.parent);
    if (!root) root = c;
    copies[&src] = c;
    map.Add(src.handle(), c->handle());
    c->SetTag(src.tag());
    c->SetActive(src.activeSelf());
    c->SetTransformRoot(src.transformRoot());
    c->localPosition = src.localPosition;
    c->localRotation = src.localRotation;
    c->localScale = src.localScale;
    for (const auto& sb : src.behaviours()) {
      if (droppedComponents.count(sb.get())) {
        map.Add(sb->handle(), Handle{});
        continue;
      }
      auto nb = ComponentRegistry::Get().CreateLike(*sb);
      if (!nb) continue;  // every class in a loaded template is registered
      nb->SetEnabled(sb->enabled());
      Behaviour* raw = c->AddComponent(std::move(nb));
      map.Add(sb->handle(), raw->handle());
      pairs.emplace_back(sb.get(), raw);
    }
    // Reversed onto the stack, so children are made in their order.
    for (auto it = src.children().rbegin(); it != src.children().rend(); ++it) steps.push_back({*it, c});
  }
  // Fields wait until the map is complete, because a component may link to an object that is
  // copied after it.
  for (auto& [from, to] : pairs) CopyRecord(from->Fields(), to->FieldSelf(), from->FieldSelf(), map);
  return root;
}

// Builds a template file's root from another template: copy the base without removed parts, rename
// it, then apply overrides and additions target by target, the root first.
Object* ObjectLoader::BuildVariant(const Json& j) {
  CheckKeys(j, kVariantKeys, "a template variant");
  std::string baseName;
  Object* base = ReadTemplateName(j, "base", OverrideForm::Variant, baseName);
  if (!base) return nullptr;
  std::string name = ReadName(j, base->name);
  std::vector<OverrideTarget> targets = ReadOverrideTargets(j, *base, baseName, OverrideForm::Variant);
  std::unordered_map<const Object*, Object*> copies;
  Object* v = CopyBase(*base, targets, copies);
  v->name = name;
  for (const OverrideTarget& tg : targets) {
    // Looked up by the original object, not by path: a child just added to the root could have the
    // same name as the one meant here.
    auto c = tg.json ? copies.find(tg.inBase) : copies.end();
    if (c == copies.end()) continue;  // removed, or inside a removed child
    ApplyOverrides(tg, c->second, true);
    PushPath(tg.segment);
    AddParts(*tg.json, c->second);
    PopPath();
  }
  return v;
}

// ---- references and the components' own checks --------------------------------------------

void ObjectLoader::ResolveObject(const Json& value, std::function<bool(Object*)> assign, std::string_view need) {
  // Checks only the shape and queues the rest for Finish. Exactly one key is allowed, so
  // {"object": "A", "child": "B"} is refused. `assign` is called much later, so whatever it writes
  // to must still exist then.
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
  // Path and holder are stored with the reference, as both will have changed when it is resolved.
  pending_.push_back({path_, kind, value.begin()->get<std::string>(), value, holder_, std::move(assign), std::string(need)});
}

// References come first so that a component's check can look at its filled links. Both steps
// overwrite path_, which is why it is saved and put back.
void ObjectLoader::Finish() {
  std::string savedPath = path_;
  ResolveReferences();
  RunChecks();
  path_ = savedPath;
}

void ObjectLoader::ResolveReferences() {
  std::vector<PendingRef> pending;
  // Swapping empties the member queue, so a second Finish does not assign the same references
  // again.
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
          // The list of all paths is gathered only after a miss, to choose the hint from.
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
        // The starting point differs: for a component on "Arm", {"child": "Hand"} means Arm/Hand
        // in a scene, but in a template it is looked up from the template's root.
        Object* base = scene_ ? r.holder : templateRoot_;
        if (!base) {
          Error("a {\"child\": path} reference needs an object to start from; use {\"object\": path}");
          break;
        }
        target = base->FindChild(r.target);
        if (!target) {
          std::vector<std::string> paths;
          CollectPaths(base, "", paths);
          // A scene has many possible holders, so the full path is shown; in a template the root's
          // name is enough.
          std::string where = scene_ ? RelativePath(base, nullptr) : base->name;
          Error("no child \"" + r.target + "\" under \"" + where + "\"" + DidYouMean(r.target, paths));
        }
        break;
      }
      case RefKind::Template:
        // UseTemplate records its own errors, so a null target needs no further message.
        target = UseTemplate(r.target);
        break;
    }
    // A false from `assign` means that the object was found but does not give the field what it
    // needs, which `need` describes.
    if (target && !r.assign(target)) Error("expected " + r.need + ", got " + RefText(r.value));
  }
}

// Each component adds its problems to a fresh list, and they are reported at the place where it
// was read plus the field's name. Running after the references, the checks see final data.
void ObjectLoader::RunChecks() {
  std::vector<PendingCheck> checks;
  checks.swap(checksToRun_);
  for (const PendingCheck& c : checks) {
    std::vector<Behaviour::DataProblem> problems;
    c.component->ValidateData(problems);
    path_ = c.path;
    for (const auto& p : problems) {
      PushPath("." + p.field);
      Error(p.message);
      PopPath();
    }
  }
}

void ObjectLoader::ResolveAsset(const Json& value, std::function<bool(Asset*)> assign, std::string_view need) {
  // contains() has to come before the lookup: on a const value, operator[] with an absent key is
  // not allowed.
  if (!value.is_object() || value.size() != 1 || !value.contains("asset") || !value["asset"].is_string()) {
    Expected("an asset reference {\"asset\": name}", value);
    return;
  }
  std::string why;
  // Resolved at once instead of in Finish, because assets live outside the scene and do not depend
  // on objects still to be built. The first reference to a name creates the asset.
  Asset* a = engine_.assets().Get(value["asset"].get<std::string>(), &why);
  if (!a) Error(why);
  else if (!assign(a)) Error("expected " + std::string(need) + ", got " + RefText(value));
}

void ObjectLoader::CheckSprite(const std::string& name) {
  // An empty name is an error even when no sprite check is plugged in; without one, each other
  // name passes.
  if (name.empty()) Error("expected a sprite name, got \"\"");
  else if (checks_.sprite && !checks_.sprite(name)) Error("unknown sprite \"" + name + "\"");
}

void ObjectLoader::CheckSound(const std::string& name) {
  // The same rule as for sprites: empty is refused first, and the plugged-in check sees only
  // non-empty names.
  if (name.empty()) Error("expected a sound name, got \"\"");
  else if (checks_.sound && !checks_.sound(name)) Error("unknown sound \"" + name + "\"");
}

}  // namespace td
