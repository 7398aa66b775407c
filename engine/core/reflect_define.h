#pragma once
// Defining a class's table in its .cpp, where the field types are complete:
//
//   TD_FIELDS_OF(TowerDefault, Behaviour)
//     TD_FIELD(towername) TD_FIELD(Star)
//     TD_METHOD(Recompute)
//   TD_FIELDS_END
//
// TD_INHERIT puts the base class's fields at that place in the list (a class that keeps its
// base's fields in front says it first). Methods of the base class are always kept. Records use
// TD_RECORD_OF(Class) ... TD_FIELDS_END. There is no limit on the number of entries.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"

namespace td::reflect_detail {

// "td::Foo::Wave" -> "Wave"; template arguments stay.
inline std::string ShortClassName(std::string_view full) {
  size_t angle = full.find('<');
  size_t cut = full.substr(0, angle).rfind("::");
  return std::string(cut == std::string_view::npos ? full : full.substr(cut + 2));
}

template <class Self>
using RootOf = std::conditional_t<std::is_base_of_v<Behaviour, Self>, Behaviour,
                                  std::conditional_t<std::is_base_of_v<Asset, Self>, Asset, Self>>;

template <auto M>
struct MemberOf;
template <class C, class T, T C::*M>
struct MemberOf<M> {
  using Type = T;
};

template <class Self>
class TableBuilder {
 public:
  explicit TableBuilder(FieldTable& table) : table_(table) {}
  template <auto M>
  void Field(const char* name) {
    using T = typename MemberOf<M>::Type;
    table_.fields.push_back(FieldDesc{name, &TypeOpsFor<T>(), &Access<M>});
  }

 protected:
  FieldTable& table_;

 private:
  template <auto M>
  static void* Access(void* self) {
    return &(static_cast<Self*>(static_cast<RootOf<Self>*>(self))->*M);
  }
};

// The contact calls Self answers: a call counts once some class between Behaviour and Self
// overrides it, which changes the class named in the member pointer's type.
template <class Self>
constexpr uint8_t ContactCallsOf() {
  using Plain = void (Behaviour::*)(Collider&);
  uint8_t calls = 0;
  if constexpr (!std::is_same_v<decltype(&Self::OnTriggerEnter), Plain>) calls |= kContactEnter;
  if constexpr (!std::is_same_v<decltype(&Self::OnTriggerStay), Plain>) calls |= kContactStay;
  if constexpr (!std::is_same_v<decltype(&Self::OnTriggerExit), Plain>) calls |= kContactExit;
  return calls;
}

template <class Self, class Base>
class ClassBuilder : public TableBuilder<Self> {
 public:
  explicit ClassBuilder(ClassInfo& info) : TableBuilder<Self>(info.fields), info_(info) {
    static_assert(std::is_base_of_v<Base, Self>, "TD_FIELDS_OF names a base the class does not have");
    if constexpr (!std::is_abstract_v<Self> && std::is_default_constructible_v<Self> &&
                  std::is_base_of_v<Behaviour, Self>)
      info_.createBehaviour = [] { return static_cast<Behaviour*>(new Self()); };
    if constexpr (!std::is_same_v<Base, Behaviour> && !std::is_same_v<Base, Asset>)
      info_.methods = Base::StaticClassInfo().methods;
    if constexpr (std::is_base_of_v<Behaviour, Self>) {
      // A member pointer names the class that declares the function last: Behaviour's own empty
      // step unless some class on the way to Self overrides it.
      using Step = void (Behaviour::*)();
      info_.hasUpdate = !std::is_same_v<decltype(&Self::Update), Step>;
      info_.hasLateUpdate = !std::is_same_v<decltype(&Self::LateUpdate), Step>;
      info_.contactCalls = ContactCallsOf<Self>();
    }
  }
  void Inherit() {
    const auto& base = Base::StaticClassInfo().fields.fields;
    info_.fields.fields.insert(info_.fields.fields.end(), base.begin(), base.end());
  }
  template <auto M>
  void Method(const char* name) {
    MethodDesc d{name, [](Behaviour* s) { (static_cast<Self*>(s)->*M)(); }};
    for (auto& m : info_.methods.methods)
      if (m.name == d.name) {
        m = d;
        return;
      }
    info_.methods.methods.push_back(std::move(d));
  }

 private:
  ClassInfo& info_;
};

template <class Self, class Base>
ClassInfo MakeClassInfo(std::string name) {
  constexpr EntityKind kind = std::is_base_of_v<Asset, Self> ? EntityKind::Asset : EntityKind::Behaviour;
  return ClassInfo(std::move(name), &Base::StaticClassInfo(), ClassKeyOf<Self>(), typeid(Self), kind);
}

}  // namespace td::reflect_detail

// The table of a behaviour or asset class declared with TD_REFLECT(Class); Base is its direct
// reflected base (Behaviour or Asset for a first-level class).
#define TD_FIELDS_OF(Class, Base) TD_FIELDS_OF_NAMED(Class, Base, #Class)
#define TD_FIELDS_OF_NAMED(Class, Base, Name)                                                     \
  const ::td::ClassInfo& Class::StaticClassInfo() {                                               \
    using Self = Class;                                                                           \
    static ::td::ClassInfo info(::td::reflect_detail::MakeClassInfo<Self, Base>(                  \
        ::td::reflect_detail::ShortClassName(Name)));                                            \
    static const bool built = [] {                                                                \
      ::td::reflect_detail::ClassBuilder<Self, Base> t(info);

#define TD_RECORD_OF(Class)                                                                       \
  const ::td::FieldTable& Class::StaticFieldTable() {                                             \
    using Self = Class;                                                                           \
    static ::td::FieldTable info{::td::reflect_detail::ShortClassName(#Class), {}};               \
    static const bool built = [] {                                                                \
      ::td::reflect_detail::TableBuilder<Self> t(info);

#define TD_FIELD(f) t.template Field<&Self::f>(#f);
#define TD_INHERIT t.Inherit();
#define TD_METHOD(m) t.template Method<&Self::m>(#m);

#define TD_FIELDS_END \
  return true;        \
  }();                \
  (void)built;        \
  return info;        \
  }
