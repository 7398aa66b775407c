#pragma once
// Field reflection. Every behaviour, asset and nested record names its data fields once with
// TD_FIELDS / TD_RECORD; that one declaration drives loading from JSON, cloning templates,
// the state dump and the script's field paths.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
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
struct CloneMap {
  std::unordered_map<uint64_t, Handle> map;
  static uint64_t Key(Handle h) { return (uint64_t(h.index) << 32) | h.gen; }
  void Add(Handle from, Handle to) { map[Key(from)] = to; }
  Handle Remap(Handle h) const {
    auto it = map.find(Key(h));
    return it == map.end() ? h : it->second;
  }
};

class Object;
template <class T>
T* ComponentOf(Object* o);  // object.h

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
  std::function<void*(void*)> access;  // self (the declaring class) -> field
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
const TypeOps& ObjectRefOps();
bool LoadNumber(const Json& j, double& out, LoadContext& ctx, bool integral);
void DumpNumber(double v, bool integral, Json& out);
void DumpHandle(Handle h, EntityKind kind, Json& out);
void LoadRefTo(const Json& j, LoadContext& ctx, std::function<bool(Object*)> assign, std::string_view need);
void LoadAssetRef(const Json& j, LoadContext& ctx, std::function<bool(Asset*)> assign, std::string_view need);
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

template <class T>
const TypeOps& RefOps() {
  static const TypeOps ops = [] {
    TypeOps o;
    constexpr EntityKind kind = KindOf<T>();
    o.expected = kind == EntityKind::Asset ? "an asset reference" : "an object reference";
    o.load = [](const Json& j, void* f, LoadContext& ctx) {
      auto* ref = static_cast<Ref<T>*>(f);
      if constexpr (kind == EntityKind::Object) {
        LoadRefTo(j, ctx, [ref](Object* obj) { *ref = obj; return true; }, "an object");
      } else if constexpr (kind == EntityKind::Asset) {
        LoadAssetRef(j, ctx, [ref](Asset* a) {
          auto* t = dynamic_cast<T*>(a);
          *ref = t;
          return t != nullptr;
        }, "an asset of the right kind");
      } else {
        LoadRefTo(j, ctx, [ref](Object* obj) {
          T* c = ComponentOf<T>(obj);
          *ref = c;
          return c != nullptr;
        }, "an object that carries the referenced component");
      }
    };
    o.dump = [](const void* f, Json& out) { DumpHandle(static_cast<const Ref<T>*>(f)->get() ? static_cast<const Ref<T>*>(f)->handle() : Handle{}, kind, out); };
    o.copy = [](void* d, const void* s, const CloneMap& map) {
      *static_cast<Ref<T>*>(d) = Ref<T>::FromHandle(map.Remap(static_cast<const Ref<T>*>(s)->handle()));
    };
    o.get = [](const void* f, ScriptValue& out) {
      auto* ref = static_cast<const Ref<T>*>(f);
      out = ScriptValue{};
      out.kind = ScriptValue::Kind::Ref;
      out.ref = ref->get() ? ref->handle() : Handle{};
      out.refKind = kind;
      return true;
    };
    o.set = [](void* f, const ScriptValue& v) {
      if (v.kind != ScriptValue::Kind::Ref) return false;
      if (!v.ref) { static_cast<Ref<T>*>(f)->Reset(); return true; }
      if (v.refKind != kind) return false;
      *static_cast<Ref<T>*>(f) = Ref<T>::FromHandle(v.ref);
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
  else if constexpr (std::is_same_v<T, Ref<Object>>) return ObjectRefOps();
  else if constexpr (IsRef<T>::value) return RefOps<typename IsRef<T>::Target>();
  else if constexpr (IsVector<T>::value) return VectorOps<T>();
  else if constexpr (IsRecord<T>::value) return RecordOps<T>();
  else static_assert(sizeof(T) == 0, "this field type cannot be reflected");
}

}  // namespace td

// ---- declaration macros -------------------------------------------------------------------

#define TD_PP_EXPAND(x) x
#define TD_PP_FE_1(m, c, x) m(c, x)
#define TD_PP_FE_2(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_1(m, c, __VA_ARGS__))
#define TD_PP_FE_3(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_2(m, c, __VA_ARGS__))
#define TD_PP_FE_4(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_3(m, c, __VA_ARGS__))
#define TD_PP_FE_5(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_4(m, c, __VA_ARGS__))
#define TD_PP_FE_6(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_5(m, c, __VA_ARGS__))
#define TD_PP_FE_7(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_6(m, c, __VA_ARGS__))
#define TD_PP_FE_8(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_7(m, c, __VA_ARGS__))
#define TD_PP_FE_9(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_8(m, c, __VA_ARGS__))
#define TD_PP_FE_10(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_9(m, c, __VA_ARGS__))
#define TD_PP_FE_11(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_10(m, c, __VA_ARGS__))
#define TD_PP_FE_12(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_11(m, c, __VA_ARGS__))
#define TD_PP_FE_13(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_12(m, c, __VA_ARGS__))
#define TD_PP_FE_14(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_13(m, c, __VA_ARGS__))
#define TD_PP_FE_15(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_14(m, c, __VA_ARGS__))
#define TD_PP_FE_16(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_15(m, c, __VA_ARGS__))
#define TD_PP_FE_17(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_16(m, c, __VA_ARGS__))
#define TD_PP_FE_18(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_17(m, c, __VA_ARGS__))
#define TD_PP_FE_19(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_18(m, c, __VA_ARGS__))
#define TD_PP_FE_20(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_19(m, c, __VA_ARGS__))
#define TD_PP_FE_21(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_20(m, c, __VA_ARGS__))
#define TD_PP_FE_22(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_21(m, c, __VA_ARGS__))
#define TD_PP_FE_23(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_22(m, c, __VA_ARGS__))
#define TD_PP_FE_24(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_23(m, c, __VA_ARGS__))
#define TD_PP_FE_25(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_24(m, c, __VA_ARGS__))
#define TD_PP_FE_26(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_25(m, c, __VA_ARGS__))
#define TD_PP_FE_27(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_26(m, c, __VA_ARGS__))
#define TD_PP_FE_28(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_27(m, c, __VA_ARGS__))
#define TD_PP_FE_29(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_28(m, c, __VA_ARGS__))
#define TD_PP_FE_30(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_29(m, c, __VA_ARGS__))
#define TD_PP_FE_31(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_30(m, c, __VA_ARGS__))
#define TD_PP_FE_32(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_31(m, c, __VA_ARGS__))
#define TD_PP_FE_33(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_32(m, c, __VA_ARGS__))
#define TD_PP_FE_34(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_33(m, c, __VA_ARGS__))
#define TD_PP_FE_35(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_34(m, c, __VA_ARGS__))
#define TD_PP_FE_36(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_35(m, c, __VA_ARGS__))
#define TD_PP_FE_37(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_36(m, c, __VA_ARGS__))
#define TD_PP_FE_38(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_37(m, c, __VA_ARGS__))
#define TD_PP_FE_39(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_38(m, c, __VA_ARGS__))
#define TD_PP_FE_40(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_39(m, c, __VA_ARGS__))
#define TD_PP_FE_41(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_40(m, c, __VA_ARGS__))
#define TD_PP_FE_42(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_41(m, c, __VA_ARGS__))
#define TD_PP_FE_43(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_42(m, c, __VA_ARGS__))
#define TD_PP_FE_44(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_43(m, c, __VA_ARGS__))
#define TD_PP_FE_45(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_44(m, c, __VA_ARGS__))
#define TD_PP_FE_46(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_45(m, c, __VA_ARGS__))
#define TD_PP_FE_47(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_46(m, c, __VA_ARGS__))
#define TD_PP_FE_48(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_47(m, c, __VA_ARGS__))
#define TD_PP_FE_49(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_48(m, c, __VA_ARGS__))
#define TD_PP_FE_50(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_49(m, c, __VA_ARGS__))
#define TD_PP_FE_51(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_50(m, c, __VA_ARGS__))
#define TD_PP_FE_52(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_51(m, c, __VA_ARGS__))
#define TD_PP_FE_53(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_52(m, c, __VA_ARGS__))
#define TD_PP_FE_54(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_53(m, c, __VA_ARGS__))
#define TD_PP_FE_55(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_54(m, c, __VA_ARGS__))
#define TD_PP_FE_56(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_55(m, c, __VA_ARGS__))
#define TD_PP_FE_57(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_56(m, c, __VA_ARGS__))
#define TD_PP_FE_58(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_57(m, c, __VA_ARGS__))
#define TD_PP_FE_59(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_58(m, c, __VA_ARGS__))
#define TD_PP_FE_60(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_59(m, c, __VA_ARGS__))
#define TD_PP_FE_61(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_60(m, c, __VA_ARGS__))
#define TD_PP_FE_62(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_61(m, c, __VA_ARGS__))
#define TD_PP_FE_63(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_62(m, c, __VA_ARGS__))
#define TD_PP_FE_64(m, c, x, ...) m(c, x) TD_PP_EXPAND(TD_PP_FE_63(m, c, __VA_ARGS__))
#define TD_PP_GET_FE(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, NAME, ...) NAME
#define TD_PP_FOR_EACH(m, c, ...)                                                                        \
  TD_PP_EXPAND(TD_PP_GET_FE(__VA_ARGS__, TD_PP_FE_64, TD_PP_FE_63, TD_PP_FE_62, TD_PP_FE_61, TD_PP_FE_60, \
                            TD_PP_FE_59, TD_PP_FE_58, TD_PP_FE_57, TD_PP_FE_56, TD_PP_FE_55, TD_PP_FE_54, \
                            TD_PP_FE_53, TD_PP_FE_52, TD_PP_FE_51, TD_PP_FE_50, TD_PP_FE_49, TD_PP_FE_48, \
                            TD_PP_FE_47, TD_PP_FE_46, TD_PP_FE_45, TD_PP_FE_44, TD_PP_FE_43, TD_PP_FE_42, \
                            TD_PP_FE_41, TD_PP_FE_40, TD_PP_FE_39, TD_PP_FE_38, TD_PP_FE_37, TD_PP_FE_36, \
                            TD_PP_FE_35, TD_PP_FE_34, TD_PP_FE_33, TD_PP_FE_32, TD_PP_FE_31, TD_PP_FE_30, \
                            TD_PP_FE_29, TD_PP_FE_28, TD_PP_FE_27, TD_PP_FE_26, TD_PP_FE_25, TD_PP_FE_24, \
                            TD_PP_FE_23, TD_PP_FE_22, TD_PP_FE_21, TD_PP_FE_20, TD_PP_FE_19, TD_PP_FE_18, \
                            TD_PP_FE_17, TD_PP_FE_16, TD_PP_FE_15, TD_PP_FE_14, TD_PP_FE_13, TD_PP_FE_12, \
                            TD_PP_FE_11, TD_PP_FE_10, TD_PP_FE_9, TD_PP_FE_8, TD_PP_FE_7, TD_PP_FE_6,     \
                            TD_PP_FE_5, TD_PP_FE_4, TD_PP_FE_3, TD_PP_FE_2, TD_PP_FE_1)(m, c, __VA_ARGS__))

#define TD_PP_FIELD_ENTRY(Class, f)                                                              \
  t.fields.push_back(::td::FieldDesc{#f, &::td::TypeOpsFor<decltype(Class::f)>(),                 \
                                     [](void* s) -> void* { return &static_cast<Class*>(s)->f; }});

// Appends the fields of a base class, reached through the derived pointer.
#define TD_PP_BASE_FIELDS(Class, Base)                                                           \
  for (const auto& bf : Base::StaticFieldTable().fields) {                                        \
    auto acc = bf.access;                                                                         \
    t.fields.push_back(::td::FieldDesc{bf.name, bf.ops, [acc](void* s) -> void* {                 \
                                         return acc(static_cast<Base*>(static_cast<Class*>(s)));  \
                                       }});                                                       \
  }

#define TD_PP_TABLE(Class, BASE_STMT, ...)                                                       \
  static const ::td::FieldTable& StaticFieldTable() {                                             \
    static const ::td::FieldTable table = [] {                                                    \
      ::td::FieldTable t;                                                                         \
      t.typeName = #Class;                                                                        \
      BASE_STMT                                                                                   \
      __VA_OPT__(TD_PP_FOR_EACH(TD_PP_FIELD_ENTRY, Class, __VA_ARGS__))                           \
      return t;                                                                                   \
    }();                                                                                          \
    return table;                                                                                 \
  }

#define TD_PP_METHOD_ENTRY(Class, m) \
  t.methods.push_back(::td::MethodDesc{#m, [](::td::Behaviour* s) { static_cast<Class*>(s)->m(); }});

// Names methods that data files may call (button actions). Use after TD_FIELDS.
#define TD_METHODS(Class, ...)                                                                   \
 public:                                                                                          \
  const ::td::MethodTable& Methods() const override {                                             \
    static const ::td::MethodTable table = [] {                                                   \
      ::td::MethodTable t;                                                                        \
      TD_PP_FOR_EACH(TD_PP_METHOD_ENTRY, Class, __VA_ARGS__)                                      \
      return t;                                                                                   \
    }();                                                                                          \
    return table;                                                                                 \
  }

// A plain nested record (a wave, an odds row...).
#define TD_RECORD(Class, ...) TD_PP_TABLE(Class, , __VA_ARGS__)

// A behaviour or asset: also answers the virtual queries the loader and the runner use.
#define TD_FIELDS(Class, ...)                                                                    \
 public:                                                                                          \
  TD_PP_TABLE(Class, , __VA_ARGS__)                                                               \
  const ::td::FieldTable& Fields() const override { return StaticFieldTable(); }                  \
  void* FieldSelf() override { return this; }                                                     \
  const void* FieldSelf() const override { return this; }

// Same, for a class that extends another reflected behaviour and keeps its fields.
#define TD_FIELDS_EXTEND(Class, Base, ...)                                                       \
 public:                                                                                          \
  TD_PP_TABLE(Class, TD_PP_BASE_FIELDS(Class, Base), __VA_ARGS__)                                 \
  const ::td::FieldTable& Fields() const override { return StaticFieldTable(); }                  \
  void* FieldSelf() override { return this; }                                                     \
  const void* FieldSelf() const override { return this; }
