/*
 * Drives loading, dumping, cloning and script access for fields described in tables. LoadRecord(),
 * DumpRecord() and CopyRecord() go through a FieldTable and call the TypeOps of its fields on
 * their addresses; the TypeOps for booleans, strings, vectors, colours, sprites and sounds are
 * built here. Links resolve through the Registry or a LoadContext and are matched against
 * ClassInfo, which its constructor enters in a process-wide map, so a class has to be entered
 * before a link to it can load. Loading reports wrong data to the LoadContext, while script access
 * answers with true or false.
 */
#include "engine/core/reflect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace td {

std::string ScriptValue::ToString() const {
  switch (kind) {
    case Kind::None: return "nothing";
    case Kind::Number: {
      std::ostringstream s;
      // Nine significant digits tell any two floats apart, though not any two doubles: one third
      // prints as 0.333333333 and 1.5 stays 1.5.
      s.precision(9);
      s << number;
      return s.str();
    }
    case Kind::Bool: return boolean ? "true" : "false";
    case Kind::String: return "\"" + text + "\"";
    case Kind::Ref: return ref ? "a reference" : "null";
  }
  return "";
}

namespace {
std::unordered_map<const void*, const ClassInfo*>& ClassKeys() {
  // A function-local static, so the map exists as soon as the first ClassInfo constructor needs
  // it, even during static initialisation. It holds plain pointers, so a ClassInfo must outlive
  // the lookups.
  static std::unordered_map<const void*, const ClassInfo*> keys;
  return keys;
}
}  // namespace

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, const void* key, const std::type_info& type, EntityKind kind)
    : base_(base), key_(key), type_(&type), kind_(kind) {
  fields.typeName = std::move(name);
  // The chain runs from the root class down to this one, and depth_ is this class's own index in
  // it: a grandchild of the root gets three entries and depth 2. The base's chain is copied here,
  // so the base must be constructed first.
  if (base_) chain_ = base_->chain_;
  depth_ = chain_.size();
  chain_.push_back(this);
  // emplace() leaves an existing entry alone, so for a repeated key the first ClassInfo stays.
  ClassKeys().emplace(key_, this);
}

const ClassInfo* FindClassInfo(const void* key) {
  auto it = ClassKeys().find(key);
  return it == ClassKeys().end() ? nullptr : it->second;
}

namespace {
// The first `limit` bytes of `s`, not cutting a character in two.
std::string Utf8Prefix(const std::string& s, size_t limit) {
  if (s.size() <= limit) return s;
  // A UTF-8 continuation byte has the top bits 10, so the cut steps back until it stands at the
  // start of a character. A one-byte letter followed by a two-byte one, limited to 2, keeps just
  // the first letter.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut);
}

// With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
// default handler would throw while an error message is being built.
std::string DumpScalar(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The compact JSON text of `root`, stopped once it reaches `limit` bytes: a value with a million
// entries or nested a thousand deep costs no more than a short one, and nothing recurses.
std::string BriefDump(const Json& root, size_t limit) {
  struct Open {
    const Json* value;
    Json::const_iterator next;
  };
  std::vector<Open> open;
  std::string out;
  // pending is the value to write next; while it is null, the innermost open container takes one
  // step. For [1,2] the output grows by the opening bracket, 1, the comma, 2 and the closing
  // bracket, and then the empty stack ends the loop.
  const Json* pending = &root;
  while (out.size() < limit) {
    if (pending) {
      const Json& v = *pending;
      pending = nullptr;
      if (v.is_object() || v.is_array()) {
        out += v.is_object() ? '{' : '[';
        open.push_back({&v, v.begin()});
      } else if (v.is_string()) {
        // Cut before dumping, so a huge string is not escaped in full. Quotes and escapes come on
        // top, so the result can pass limit and the caller trims it.
        out += DumpScalar(Json(Utf8Prefix(v.get_ref<const std::string&>(), limit)));
      } else {
        out += DumpScalar(v);
      }
      continue;
    }
    if (open.empty()) break;
    Open& top = open.back();
    const bool isObject = top.value->is_object();
    if (top.next == top.value->end()) {
      out += isObject ? '}' : ']';
      open.pop_back();
      continue;
    }
    if (top.next != top.value->begin()) out += ',';
    if (isObject) out += DumpScalar(Json(Utf8Prefix(top.next.key(), limit))) + ":";
    pending = &*top.next;
    // Advanced in the same pass that took the reference: if the child is a container, the next
    // pass pushes it onto open, which may move the entries and leave top dangling.
    ++top.next;
  }
  return out;
}
}  // namespace

std::string DescribeJson(const Json& j) {
  constexpr size_t kShown = 60;
  // One byte more than may be shown is enough to tell that the text is too long. A text of 61
  // bytes is cut to at most 57 and gets three dots, so it stays within 60.
  std::string s = BriefDump(j, kShown + 1);
  if (s.size() > kShown) s = Utf8Prefix(s, kShown - 3) + "...";
  if (j.is_object()) return "an object " + s;
  if (j.is_array()) return "a list " + s;
  return s;
}

namespace {
// Names longer than this get no hint: no name in the game comes near it, and the distance
// costs the product of both lengths.
constexpr size_t kLongestHinted = 256;

// Edit distance with case ignored; anything above `limit` once it can no longer stay within it.
size_t EditDistance(std::string_view a, std::string_view b, size_t limit) {
  // The cast matters because std::tolower is undefined for negative values other than EOF, which a
  // plain char can hold.
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  // Each row reads just the one before it, so two are enough. prev[j] is the cost of turning the
  // characters of a handled so far into the first j of b; it starts at j because an empty text
  // needs j insertions. "sped" against "speed" ends at 1.
  std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    size_t rowBest = cur[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t sub = prev[j - 1] + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
      rowBest = std::min(rowBest, cur[j]);
    }
    if (rowBest > limit) return limit + 1;  // later rows are never closer
    std::swap(prev, cur);
  }
  return prev[b.size()];
}
}  // namespace

std::string ClosestName(std::string_view wrong, const std::vector<std::string>& candidates) {
  if (wrong.size() > kLongestHinted) return {};
  // Close enough to be a typo: a third of the name, at least two edits.
  const size_t limit = std::max<size_t>(2, wrong.size() / 3);
  std::string best;
  // Starts one past the limit, so a candidate has to be within it to win. A wrong name of 12
  // characters allows 4 edits and starts at 5. Later candidates must be strictly closer, so the
  // first of equals stays.
  size_t bestD = limit + 1;
  for (const auto& c : candidates) {
    // The distance is at least the difference in length.
    size_t gap = c.size() > wrong.size() ? c.size() - wrong.size() : wrong.size() - c.size();
    if (gap >= bestD) continue;
    // bestD - 1 cannot wrap around: once a match brings bestD to 0, the gap test above skips all
    // further candidates.
    size_t d = EditDistance(wrong, c, bestD - 1);
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

void LoadRecord(const FieldTable& table, void* self, const Json& j, LoadContext& ctx,
                const std::vector<std::string>& extraKeys) {
  if (!j.is_object()) {
    ctx.Expected("an object with the fields of " + table.typeName, j);
    return;
  }
  // Walks the keys of the data, not the table, so a field the data leaves out keeps its value, and
  // an unknown key does not stop the ones after it. extraKeys belong to the caller: they are
  // skipped here but still offered as spelling hints.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end()) continue;
    const FieldDesc* f = table.Find(key);
    if (!f) {
      std::vector<std::string> names = table.Names();
      names.insert(names.end(), extraKeys.begin(), extraKeys.end());
      std::string hint = ClosestName(key, names);
      ctx.PushPath("." + key);
      ctx.Error("unknown field of " + table.typeName + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
      ctx.PopPath();
      continue;
    }
    ctx.PushPath("." + key);
    f->ops->load(it.value(), f->access(self), ctx);
    ctx.PopPath();
  }
}

void DumpRecord(const FieldTable& table, const void* self, Json& out) {
  out = Json::object();
  // access() takes a mutable pointer, hence the const_cast. Indexing out creates the member that
  // the field's dump then fills.
  for (const auto& f : table.fields) f.ops->dump(f.access(const_cast<void*>(self)), out[f.name]);
}

void CopyRecord(const FieldTable& table, void* dst, const void* src, const CloneMap& map) {
  for (const auto& f : table.fields) f.ops->copy(f.access(dst), f.access(const_cast<void*>(src)), map);
}

namespace reflect_detail {

bool IsNullJson(const Json& j) { return j.is_null(); }
bool IsArrayJson(const Json& j) { return j.is_array(); }
size_t JsonArraySize(const Json& j) { return j.size(); }
const Json& JsonAt(const Json& j, size_t i) { return j[i]; }
void JsonMakeArray(Json& out) { out = Json::array(); }
Json& JsonPush(Json& out) {
  // The null is a placeholder for the caller to overwrite through the returned reference, which
  // the next push may invalidate because the array can reallocate.
  out.push_back(nullptr);
  return out.back();
}
void JsonSetNull(Json& out) { out = nullptr; }

bool LoadNumber(const Json& j, double& out, LoadContext& ctx, bool integral) {
  if (!j.is_number()) {
    ctx.Expected(integral ? "a whole number" : "a number", j);
    return false;
  }
  double v = j.get<double>();
  // The test is on the value, not on how it is written: 3.0 passes as whole and 3.5 does not. out
  // stays untouched on failure.
  if (integral && v != std::floor(v)) {
    ctx.Expected("a whole number", j);
    return false;
  }
  out = v;
  return true;
}

void DumpNumber(double v, bool integral, Json& out) {
  // As an integer the value is written as 3; as a double it would be written as 3.0. The caller
  // must pass a value that fits a long long.
  if (integral) out = static_cast<long long>(v);
  else out = v;
}

namespace {
std::string PathOf(const Object* o) {
  std::string p = o->name;
  // Each parent's name goes in front, so the path starts at the topmost parent, as in
  // "tower/turret/barrel".
  for (const Object* q = o->parent(); q; q = q->parent()) p = q->name + "/" + p;
  return p;
}

const ClassInfo* InfoOf(const Entity* e, EntityKind kind) {
  if (kind == EntityKind::Behaviour) return &static_cast<const Behaviour*>(e)->classInfo();
  if (kind == EntityKind::Asset) return &static_cast<const Asset*>(e)->classInfo();
  return nullptr;
}
}  // namespace

void DumpLink(Handle h, Json& out) {
  EntityKind kind;
  Entity* e = Registry::Get().ResolveAny(h, kind);
  // A link whose target is gone is written as null, the same as an empty one.
  if (!e) {
    out = nullptr;
    return;
  }
  if (kind == EntityKind::Object) {
    auto* o = static_cast<Object*>(e);
    out = Json{{o->isTemplate() ? "template" : "object", PathOf(o)}};
  } else if (kind == EntityKind::Behaviour) {
    auto* b = static_cast<Behaviour*>(e);
    // An unattached behaviour has no object to name, so its type is all that can be written.
    if (!b->attached()) out = Json{{"component", b->TypeName()}};
    else out = Json{{b->object().isTemplate() ? "template" : "object", PathOf(&b->object())}, {"component", b->TypeName()}};
  } else {
    out = Json{{"asset", static_cast<Asset*>(e)->assetName}};
  }
}

bool GetLink(Handle h, ScriptValue& out) {
  EntityKind kind;
  Entity* e = Registry::Get().ResolveAny(h, kind);
  out = ScriptValue{};
  out.kind = ScriptValue::Kind::Ref;
  // A stale handle is handed to the script as an empty reference, so it shows as null there and
  // can be assigned back through SetLink() to clear a link.
  out.ref = e ? h : Handle{};
  out.refKind = kind;
  return true;
}

void LoadLink(const Json& j, LoadContext& ctx, const void* key, void* field, AssignHandle assign) {
  // Null leaves the field as it is; it does not clear a link set earlier.
  if (j.is_null()) return;
  if (!key) {
    // Without a class key the link is to the object itself, so there is nothing to match. The
    // lambdas here hold the raw field address, so the field must not move before they run.
    ctx.ResolveObject(j, [field, assign](Object* obj) { assign(field, obj->handle()); return true; }, "an object");
    return;
  }
  const ClassInfo* want = FindClassInfo(key);
  if (!want) {
    ctx.Error("this link's class is not registered with the game (a fault in the program, not in the file)");
    return;
  }
  if (want->kind() == EntityKind::Asset) {
    ctx.ResolveAsset(j, [field, assign, want](Asset* a) {
      if (!a->classInfo().IsA(*want)) return false;
      assign(field, a->handle());
      return true;
    }, "an asset of the right kind");
    return;
  }
  ctx.ResolveObject(j, [field, assign, want](Object* obj) {
    // With several matching behaviours, the first in the order they were added is linked.
    for (const auto& b : obj->behaviours())
      if (b->classInfo().IsA(*want)) {
        assign(field, b->handle());
        return true;
      }
    return false;
  }, "an object that carries the referenced component");
}

bool SetLink(const void* key, const ScriptValue& v, Handle& out) {
  if (v.kind != ScriptValue::Kind::Ref) return false;
  if (!v.ref) {
    out = {};
    return true;
  }
  EntityKind kind;
  Entity* e = Registry::Get().ResolveAny(v.ref, kind);
  // Refuses a target that has gone since the script got the reference, and a reference whose
  // stated kind does not match the registry.
  if (!e || kind != v.refKind) return false;
  if (!key) {
    if (kind != EntityKind::Object) return false;
  } else {
    // Only a target of the field's class: anything else would be read as the wrong type.
    const ClassInfo* want = FindClassInfo(key);
    // Objects have no ClassInfo and give null here, so a field that wants a component refuses a
    // plain object. out is written only after all checks pass.
    const ClassInfo* have = InfoOf(e, kind);
    if (!want || !have || !have->IsA(*want)) return false;
  }
  out = v.ref;
  return true;
}

const TypeOps& BoolOps() {
  static const TypeOps ops = [] {
    TypeOps o;
    o.expected = "true or false";
    o.load = [](const Json& j, void* f, LoadContext& ctx) {
      if (!j.is_boolean()) { ctx.Expected("true or false", j); return; }
      *static_cast<bool*>(f) = j.get<bool>();
    };
    o.dump = [](const void* f, Json& out) { out = *static_cast<const bool*>(f); };
    o.copy = [](void* d, const void* s, const CloneMap&) { *static_cast<bool*>(d) = *static_cast<const bool*>(s); };
    o.get = [](const void* f, ScriptValue& out) { out = ScriptValue::Bool(*static_cast<const bool*>(f)); return true; };
    o.set = [](void* f, const ScriptValue& v) {
      if (v.kind == ScriptValue::Kind::Bool) { *static_cast<bool*>(f) = v.boolean; return true; }
      // The script may give a number where data may not: 0 is false, and everything else, such as
      // 0.5, is true.
      if (v.kind == ScriptValue::Kind::Number) { *static_cast<bool*>(f) = v.number != 0; return true; }
      return false;
    };
    return o;
  }();
  return ops;
}

const TypeOps& StringOps() {
  static const TypeOps ops = [] {
    TypeOps o;
    o.expected = "a string";
    o.load = [](const Json& j, void* f, LoadContext& ctx) {
      if (!j.is_string()) { ctx.Expected("a string", j); return; }
      *static_cast<std::string*>(f) = j.get<std::string>();
    };
    o.dump = [](const void* f, Json& out) { out = *static_cast<const std::string*>(f); };
    o.copy = [](void* d, const void* s, const CloneMap&) { *static_cast<std::string*>(d) = *static_cast<const std::string*>(s); };
    o.get = [](const void* f, ScriptValue& out) { out = ScriptValue::Str(*static_cast<const std::string*>(f)); return true; };
    o.set = [](void* f, const ScriptValue& v) {
      if (v.kind != ScriptValue::Kind::String) return false;
      *static_cast<std::string*>(f) = v.text;
      return true;
    };
    return o;
  }();
  return ops;
}

namespace {
// A part of a vector or colour: a number a float can hold (a bigger one would turn into inf).
bool IsFloatPart(const Json& j) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  // 1e39 is a valid double but lies above the largest float, about 3.4e38, so it is refused.
  return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Vectors and colours read as [x, y, z] or {"x": .., "y": .., "z": ..}; missing parts keep their value.
bool LoadFloats(const Json& j, float* out, const char* const* names, size_t n, size_t required, LoadContext& ctx,
                const char* expected) {
  auto outOfRange = [&] {
    ctx.Expected(std::string(expected) + " of numbers in float range", j);
    return false;
  };
  if (j.is_array()) {
    if (j.size() < required || j.size() > n) { ctx.Expected(expected, j); return false; }
    // All parts are checked before the first is written, so a bad third part cannot leave two new
    // ones behind. Types come before ranges, so that each fault gets its own message.
    for (size_t i = 0; i < j.size(); ++i)
      if (!j[i].is_number()) { ctx.Expected(expected, j); return false; }
    for (size_t i = 0; i < j.size(); ++i)
      if (!IsFloatPart(j[i])) return outOfRange();
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
  }
  if (j.is_object()) {
    // In object form, required does not apply: {"y": 3} on (1, 2, 0) gives (1, 3, 0), and an empty
    // object changes nothing. One unknown key refuses the whole value.
    for (auto it = j.begin(); it != j.end(); ++it) {
      size_t k = 0;
      while (k < n && it.key() != names[k]) ++k;
      if (k == n || !it.value().is_number()) { ctx.Expected(expected, j); return false; }
    }
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!IsFloatPart(it.value())) return outOfRange();
    for (size_t k = 0; k < n; ++k)
      if (j.contains(names[k])) out[k] = j[names[k]].get<float>();
    return true;
  }
  ctx.Expected(expected, j);
  return false;
}

// V has to be exactly N floats in a row, since its fields are read and written as a float array.
template <class V, size_t N, size_t Required>
TypeOps MakeFloatsOps(const char* expected, const char* const* names) {
  TypeOps o;
  o.expected = expected;
  // The load lambda captures nothing and reads these statics instead. They are set on the first
  // call of each instantiation, so one combination of V, N and Required can serve just one set of
  // names.
  static const char* const* sNames = names;
  static const char* sExpected = expected;
  o.load = [](const Json& j, void* f, LoadContext& ctx) {
    float tmp[N];
    // Starting from the current value lets parts missing from the data survive the copy back,
    // which happens on success only.
    std::copy_n(reinterpret_cast<float*>(f), N, tmp);
    if (LoadFloats(j, tmp, sNames, N, Required, ctx, sExpected)) std::copy_n(tmp, N, reinterpret_cast<float*>(f));
  };
  o.dump = [](const void* f, Json& out) {
    out = Json::array();
    for (size_t i = 0; i < N; ++i) out.push_back(reinterpret_cast<const float*>(f)[i]);
  };
  o.copy = [](void* d, const void* s, const CloneMap&) { *static_cast<V*>(d) = *static_cast<const V*>(s); };
  // Components are reachable one by one (".x", ".a") for the script.
  o.size = [](const void*) { return N; };
  o.element = [](void* f, size_t i) -> void* { return i < N ? reinterpret_cast<float*>(f) + i : nullptr; };
  o.elementOps = &NumberOps<float>();
  return o;
}
}  // namespace

const TypeOps& Vec2Ops() {
  static const char* const names[] = {"x", "y"};
  static const TypeOps ops = MakeFloatsOps<Vec2, 2, 2>("a vector [x, y]", names);
  return ops;
}
const TypeOps& Vec3Ops() {
  static const char* const names[] = {"x", "y", "z"};
  // Two of the three parts are required, so [4, 5] sets x and y and leaves z alone.
  static const TypeOps ops = MakeFloatsOps<Vec3, 3, 2>("a vector [x, y] or [x, y, z]", names);
  return ops;
}
const TypeOps& ColorOps() {
  static const char* const names[] = {"r", "g", "b", "a"};
  static const TypeOps ops = MakeFloatsOps<Color, 4, 3>("a colour [r, g, b] or [r, g, b, a]", names);
  return ops;
}

namespace {
template <class R, bool Sprite>
TypeOps MakeNamedOps() {
  TypeOps o;
  o.expected = Sprite ? "a sprite {\"sprite\": name}" : "a sound {\"sound\": name}";
  o.load = [](const Json& j, void* f, LoadContext& ctx) {
    const char* key = Sprite ? "sprite" : "sound";
    // Unlike an object link, null here clears the name, which makes it the counterpart of the null
    // that dump writes for an empty name.
    if (j.is_null()) { static_cast<R*>(f)->name.clear(); return; }
    // The size test refuses further keys beside the expected one, so a misplaced entry is reported
    // and not ignored.
    if (!j.is_object() || j.size() != 1 || !j.contains(key) || !j[key].is_string()) {
      ctx.Expected(Sprite ? "a sprite {\"sprite\": name}" : "a sound {\"sound\": name}", j);
      return;
    }
    std::string name = j[key].get<std::string>();
    if (Sprite) ctx.CheckSprite(name);
    else ctx.CheckSound(name);
    static_cast<R*>(f)->name = name;
  };
  o.dump = [](const void* f, Json& out) {
    const auto& r = *static_cast<const R*>(f);
    if (r.name.empty()) out = nullptr;
    else out = Json{{Sprite ? "sprite" : "sound", r.name}};
  };
  o.copy = [](void* d, const void* s, const CloneMap&) { *static_cast<R*>(d) = *static_cast<const R*>(s); };
  // The script sees the bare name as a string, not the object form used in data.
  o.get = [](const void* f, ScriptValue& out) { out = ScriptValue::Str(static_cast<const R*>(f)->name); return true; };
  o.set = [](void* f, const ScriptValue& v) {
    if (v.kind != ScriptValue::Kind::String) return false;
    static_cast<R*>(f)->name = v.text;
    return true;
  };
  return o;
}
}  // namespace

const TypeOps& SpriteOps() {
  static const TypeOps ops = MakeNamedOps<SpriteRef, true>();
  return ops;
}
const TypeOps& SoundOps() {
  static const TypeOps ops = MakeNamedOps<SoundRef, false>();
  return ops;
}

}  // namespace reflect_detail
}  // namespace td
