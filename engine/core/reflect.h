#pragma once
// Field reflection. Every behaviour, asset and nested record names its data fields once: the
// class body says TD_REFLECT(Class) (or TD_REFLECT_RECORD), and the class's .cpp lists the fields
// between TD_FIELDS_OF and TD_FIELDS_END (see reflect_define.h), so headers need no complete types.
// That one table drives loading from JSON, cloning templates, the state dump and the script.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace td {

using Json = nlohmann::json;

// A sprite or sound named by the data; the art and sound modules turn names into pixels and samples.
struct SpriteRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};
struct SoundRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const SoundRef&, const SoundRef&) = default;
};

// A scalar read from or written to a field by the script and the debug tools.
struct ScriptValue {
  enum class Kind { None, Number, Bool, String, Ref } kind = Kind::None;
  double number = 0;
  bool boolean = false;
  std::string text;
  Handle ref;  // for Ref: the target (object, behaviour or asset)
  EntityKind refKind = EntityKind::None;

  static ScriptValue Num(double v) { ScriptValue s; s.kind = Kind::Number; s.number = v; return s; }
  static ScriptValue Bool(bool v) { ScriptValue s; s.kind = Kind::Bool; s.boolean = v; return s; }
  static ScriptValue Str(std::string v) { ScriptValue s; s.kind = Kind::String; s.text = std::move(v); return s; }
  std::string ToString() const;
};

// Old -> new handles while a subtree is cloned, so links inside a template point into the copy.
// A template is a few dozen objects and behaviours at most: a flat list searched from the start
// costs less than a hash map and, kept by its owner, allocates nothing after the first copies.
struct CloneMap {
  std::vector<std::pair<Handle, Handle>> pairs;
  void Add(Handle from, Handle to) { pairs.emplace_back(from, to); }
  Handle Remap(Handle h) const {
    if (!h) return h;
    for (const auto& [from, to] : pairs)
      if (from == h) return to;
    return h;
  }
  void Clear() { pairs.clear(); }
};

class Object;
class Behaviour;

// What the data loader offers to field loaders: error reporting at the current JSON path and
// deferred resolution of references (scene objects exist only once the whole file is read).
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // "expected <expected>, got <got>" at the current path.
  virtual void Expected(std::string_view expected, const Json& got) = 0;
  virtual void Error(std::string_view message) = 0;
  virtual void PushPath(std::string_view segment) = 0;  // ".field" or "[3]"
  virtual void PopPath() = 0;
  // Resolves {"object": ...}, {"child": ...} or {"template": ...} now or after the file is read.
  // `assign` gets the object and returns false when it is not acceptable (then `need` is reported).
  virtual void ResolveObject(const Json& value, std::function<bool(Object*)> assign, std::string_view need) = 0;
  // Resolves {"asset": name}.
  virtual void ResolveAsset(const Json& value, std::function<bool(Asset*)> assign, std::string_view need) = 0;
  virtual void CheckSprite(const std::string& name) = 0;
  virtual void CheckSound(const std::string& name) = 0;
};

struct FieldTable;

// Type-erased operations on one field type.
struct TypeOps {
  const char* expected = "";  // e.g. "a number"; used in load errors
  void (*load)(const Json& j, void* field, LoadContext& ctx) = nullptr;
  void (*dump)(const void* field, Json& out) = nullptr;
  void (*copy)(void* dst, const void* src, const CloneMap& map) = nullptr;
  // Scalars: read and write for the script; false when the field is not a scalar or the
  // value has the wrong kind.
  bool (*get)(const void* field, ScriptValue& out) = nullptr;
  bool (*set)(void* field, const ScriptValue& v) = nullptr;
  // Composites: nested records and lists.
  const FieldTable* (*record)() = nullptr;
  size_t (*size)(const void* field) = nullptr;
  void* (*element)(void* field, size_t i) = nullptr;
  const TypeOps* elementOps = nullptr;
};

struct FieldDesc {
  std::string name;
  const TypeOps* ops = nullptr;
  // The field inside `self`: the object as its root class (Behaviour*, Asset*) or the record.
  void* (*access)(void* self) = nullptr;
};

struct FieldTable {
  std::string typeName;
  std::vector<FieldDesc> fields;
  const FieldDesc* Find(std::string_view name) const {
    for (const auto& f : fields)
      if (f.name == name) return &f;
    return nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const auto& f : fields) n.push_back(f.name);
    return n;
  }
};

// Methods without arguments that data files may name, e.g. as a button's click action.
struct MethodDesc {
  std::string name;
  void (*call)(Behaviour* self);
};
struct MethodTable {
  std::vector<MethodDesc> methods;
  const MethodDesc* Find(std::string_view name) const {
    for (const auto& m : methods)
      if (m.name == name) return &m;
    return nullptr;
  }
};

// A unique address per C++ type, usable while the type is still incomplete: a field Ref<T> finds
// the class of T through it without the header of T.
template <class T>
const void* ClassKeyOf() {
  static const char key = 0;
  return &key;
}

// The contact calls a behaviour class can answer (bits of ClassInfo::contactCalls).
enum ContactCall : uint8_t { kContactEnter = 1, kContactStay = 2, kContactExit = 4, kContactAll = 7 };

// What a behaviour or asset class is: its fields, its methods and its place in the class tree.
// Type tests are pointer comparisons along `chain` (root class first, this class last).
class ClassInfo {
 public:
  ClassInfo(std::string name, const ClassInfo* base, const void* key, const std::type_info& type, EntityKind kind);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  bool IsA(const ClassInfo& other) const {
    size_t d = other.depth_;
    return d < chain_.size() && chain_[d] == &other;
  }
  const ClassInfo* base() const { return base_; }
  const void* key() const { return key_; }
  const std::type_info& type() const { return *type_; }
  EntityKind kind() const { return kind_; }

  FieldTable fields;
  MethodTable methods;
  // Whether the class (or a base between it and Behaviour) has an Update / a LateUpdate: the
  // scene's frame passes call only the behaviours that do.
  bool hasUpdate = true;
  bool hasLateUpdate = true;
  // Which of OnTriggerEnter / Stay / Exit the class overrides itself or through a base: the
  // physics world calls only these, and tracks contacts only for objects that answer one.
  uint8_t contactCalls = 0;
  // Makes a fresh instance; null for abstract classes.
  Behaviour* (*createBehaviour)() = nullptr;

 private:
  const ClassInfo* base_;
  const void* key_;
  const std::type_info* type_;
  EntityKind kind_;
  size_t depth_;
  std::vector<const ClassInfo*> chain_;
};

// The class info made for ClassKeyOf<T>(), or null when T's table was never built (every class
// a data file names is registered before loading, which builds its table).
const ClassInfo* FindClassInfo(const void* key);

// Loads a record's fields from a JSON object; unknown keys are errors with a hint.
void LoadRecord(const FieldTable& table, void* self, const Json& j, LoadContext& ctx,
                const std::vector<std::string>& extraKeys = {});
void DumpRecord(const FieldTable& table, const void* self, Json& out);
void CopyRecord(const FieldTable& table, void* dst, const void* src, const CloneMap& map);

// "did you mean" hint: the closest candidate within a small edit distance, or "".
std::string ClosestName(std::string_view wrong, const std::vector<std::string>& candidates);
std::string DescribeJson(const Json& j);  // short text of a value for messages

namespace reflect_detail {
template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::StaticFieldTable())>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type { using Target = T; };

// Non-template operation sets, defined in reflect.cpp.
const TypeOps& BoolOps();
const TypeOps& StringOps();
const TypeOps& Vec2Ops();
const TypeOps& Vec3Ops();
const TypeOps& ColorOps();
const TypeOps& SpriteOps();
const TypeOps& SoundOps();
bool LoadNumber(const Json& j, double& out, LoadContext& ctx, bool integral);
void DumpNumber(double v, bool integral, Json& out);
bool IsNullJson(const Json& j);
bool IsArrayJson(const Json& j);
size_t JsonArraySize(const Json& j);
const Json& JsonAt(const Json& j, size_t i);
void JsonMakeArray(Json& out);
Json& JsonPush(Json& out);
void JsonSetNull(Json& out);
}  // namespace reflect_detail

template <class T>
const TypeOps& TypeOpsFor();

namespace reflect_detail {

template <class T>
T FromDouble(double v) {
  if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) return static_cast<T>(static_cast<long long>(v));
  else return static_cast<T>(v);
}

// Out-of-range values would be undefined behaviour in FromDouble's cast.
template <class T>
bool InRange(double v) {
  using L = std::conditional_t<std::is_enum_v<T>, int, T>;
  constexpr double lo = static_cast<double>(std::numeric_limits<L>::lowest());
  constexpr double hi = static_cast<double>(std::numeric_limits<L>::max());
  return v >= lo && v <= hi;
}

template <class T>
const TypeOps& NumberOps() {
  static const TypeOps ops = [] {
    TypeOps o;
    constexpr bool integral = std::is_integral_v<T> || std::is_enum_v<T>;
    o.expected = integral ? "a whole number" : "a number";
    o.load = [](const Json& j, void* f, LoadContext& ctx) {
      double v;
      if (!LoadNumber(j, v, ctx, integral)) return;
      if (!InRange<T>(v)) {
        ctx.Expected(integral ? "a whole number in range" : "a number in range", j);
        return;
      }
      *static_cast<T*>(f) = FromDouble<T>(v);
    };
    o.dump = [](const void* f, Json& out) { DumpNumber(static_cast<double>(*static_cast<const T*>(f)), integral, out); };
    o.copy = [](void* d, const void* s, const CloneMap&) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    o.get = [](const void* f, ScriptValue& out) {
      out = ScriptValue::Num(static_cast<double>(*static_cast<const T*>(f)));
      return true;
    };
    o.set = [](void* f, const ScriptValue& v) {
      if (v.kind == ScriptValue::Kind::Number) {
        if (!InRange<T>(v.number)) return false;
        *static_cast<T*>(f) = FromDouble<T>(v.number);
        return true;
      }
      if (v.kind == ScriptValue::Kind::Bool) { *static_cast<T*>(f) = FromDouble<T>(v.boolean ? 1 : 0); return true; }
      return false;
    };
    return o;
  }();
  return ops;
}

// Links to objects and components. The target class may be incomplete where the table is made:
// it is found through its class key when a link is loaded or set. Loading may finish after the
// whole file is read, so it writes through `assign` into the field itself.
using AssignHandle = void (*)(void* field, Handle h);
void LoadLink(const Json& j, LoadContext& ctx, const void* key, void* field, AssignHandle assign);
bool SetLink(const void* key, const ScriptValue& v, Handle& out);  // key null: an object
void DumpLink(Handle h, Json& out);
bool GetLink(Handle h, ScriptValue& out);

template <class T>
const TypeOps& RefOps() {
  static const TypeOps ops = [] {
    TypeOps o;
    constexpr bool isObject = std::is_same_v<T, Object>;
    o.expected = isObject ? "an object reference" : "a reference";
    o.load = [](const Json& j, void* f, LoadContext& ctx) {
      LoadLink(j, ctx, isObject ? nullptr : ClassKeyOf<T>(), f,
               [](void* field, Handle h) { *static_cast<Ref<T>*>(field) = Ref<T>::FromHandle(h); });
    };
    o.dump = [](const void* f, Json& out) { DumpLink(static_cast<const Ref<T>*>(f)->handle(), out); };
    o.copy = [](void* d, const void* s, const CloneMap& map) {
      *static_cast<Ref<T>*>(d) = Ref<T>::FromHandle(map.Remap(static_cast<const Ref<T>*>(s)->handle()));
    };
    o.get = [](const void* f, ScriptValue& out) { return GetLink(static_cast<const Ref<T>*>(f)->handle(), out); };
    o.set = [](void* f, const ScriptValue& v) {
      Handle h;
      if (!SetLink(isObject ? nullptr : ClassKeyOf<T>(), v, h)) return false;
      *static_cast<Ref<T>*>(f) = Ref<T>::FromHandle(h);
      return true;
    };
    return o;
  }();
  return ops;
}

template <class V>
const TypeOps& VectorOps() {
  using E = typename V::value_type;
  static const TypeOps ops = [] {
    TypeOps o;
    o.expected = "a list";
    o.elementOps = &TypeOpsFor<E>();
    o.load = [](const Json& j, void* f, LoadContext& ctx) {
      if (!IsArrayJson(j)) { ctx.Expected("a list", j); return; }
      auto& v = *static_cast<V*>(f);
      v.clear();
      v.resize(JsonArraySize(j));
      const TypeOps& eo = TypeOpsFor<E>();
      for (size_t i = 0; i < v.size(); ++i) {
        ctx.PushPath("[" + std::to_string(i) + "]");
        eo.load(JsonAt(j, i), &v[i], ctx);
        ctx.PopPath();
      }
    };
    o.dump = [](const void* f, Json& out) {
      const auto& v = *static_cast<const V*>(f);
      JsonMakeArray(out);
      const TypeOps& eo = TypeOpsFor<E>();
      for (const auto& e : v) eo.dump(&e, JsonPush(out));
    };
    o.copy = [](void* d, const void* s, const CloneMap& map) {
      auto& dv = *static_cast<V*>(d);
      const auto& sv = *static_cast<const V*>(s);
      dv.clear();
      dv.resize(sv.size());
      const TypeOps& eo = TypeOpsFor<E>();
      for (size_t i = 0; i < sv.size(); ++i) eo.copy(&dv[i], &sv[i], map);
    };
    o.size = [](const void* f) { return static_cast<const V*>(f)->size(); };
    o.element = [](void* f, size_t i) -> void* {
      auto& v = *static_cast<V*>(f);
      return i < v.size() ? static_cast<void*>(&v[i]) : nullptr;
    };
    return o;
  }();
  return ops;
}

template <class R>
const TypeOps& RecordOps() {
  static const TypeOps ops = [] {
    TypeOps o;
    o.expected = "an object with fields";
    o.record = [] { return &R::StaticFieldTable(); };
    o.load = [](const Json& j, void* f, LoadContext& ctx) { LoadRecord(R::StaticFieldTable(), f, j, ctx); };
    o.dump = [](const void* f, Json& out) { DumpRecord(R::StaticFieldTable(), f, out); };
    o.copy = [](void* d, const void* s, const CloneMap& map) { CopyRecord(R::StaticFieldTable(), d, s, map); };
    return o;
  }();
  return ops;
}

}  // namespace reflect_detail

template <class T>
const TypeOps& TypeOpsFor() {
  using namespace reflect_detail;
  if constexpr (std::is_same_v<T, bool>) return BoolOps();
  else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) return NumberOps<T>();
  else if constexpr (std::is_same_v<T, std::string>) return StringOps();
  else if constexpr (std::is_same_v<T, Vec2>) return Vec2Ops();
  else if constexpr (std::is_same_v<T, Vec3>) return Vec3Ops();
  else if constexpr (std::is_same_v<T, Color>) return ColorOps();
  else if constexpr (std::is_same_v<T, SpriteRef>) return SpriteOps();
  else if constexpr (std::is_same_v<T, SoundRef>) return SoundOps();
  else if constexpr (IsRef<T>::value) return RefOps<typename IsRef<T>::Target>();
  else if constexpr (IsVector<T>::value) return VectorOps<T>();
  else if constexpr (IsRecord<T>::value) return RecordOps<T>();
  else static_assert(sizeof(T) == 0, "this field type cannot be reflected");
}

}  // namespace td


// ---- declarations in the class body ---------------------------------------------------------

// A behaviour or asset class with its own table; the .cpp defines it (reflect_define.h).
#define TD_REFLECT(Class)                                                                        \
 public:                                                                                          \
  using ReflectSelf = Class;                                                                      \
  static const ::td::ClassInfo& StaticClassInfo();                                                \
  static const ::td::FieldTable& StaticFieldTable() { return StaticClassInfo().fields; }          \
  const ::td::ClassInfo& classInfo() const override { return StaticClassInfo(); }

// A plain nested record (a wave, an odds row...).
#define TD_REFLECT_RECORD(Class) \
 public:                         \
  static const ::td::FieldTable& StaticFieldTable();

namespace td::reflect_detail {
// True for a class that declares its own table (not only inherits one).
template <class T>
concept HasOwnClassInfo = requires { typename T::ReflectSelf; } && std::is_same_v<typename T::ReflectSelf, T>;
}  // namespace td::reflect_detail
