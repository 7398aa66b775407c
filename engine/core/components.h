#pragma once
// The table from a class name in a data file to the C++ class that implements it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/behaviour.h"

namespace td {

std::string DemangledName(const std::type_info& t);

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  // Registers a behaviour class under the name the data files use.
  template <class T>
  void Register(const std::string& name) {
    static_assert(reflect_detail::HasOwnClassInfo<T>, "a registered class declares TD_REFLECT");
    Add(name, typeid(T), [] { return std::unique_ptr<Behaviour>(new T()); });
    RegisterBase<T>(name);
  }
  // Names a class (abstract ones too) so that "is this behaviour a Collider?" can be asked by name.
  template <class T>
  void RegisterBase(const std::string& name) {
    static_assert(reflect_detail::HasOwnClassInfo<T>, "a registered class declares TD_REFLECT");
    classes_[name] = &T::StaticClassInfo();
  }
  // True when b's class is the class registered under `name` or derives from it (the headless
  // runner's selectors; game code tests types through their classes, not their names).
  bool IsA(const Behaviour& b, std::string_view name) const;
  // The class registered under `name`, or null.
  const ClassInfo* ClassNamed(std::string_view name) const;
  // Registers a class under its own C++ name if nothing registered it yet (classes made in code).
  template <class T>
  void Ensure() {
    if (Knows(typeid(T))) return;
    std::string name = DefaultName(typeid(T));
    Add(name, typeid(T), [] { return std::unique_ptr<Behaviour>(new T()); });
    if constexpr (reflect_detail::HasOwnClassInfo<T>) {
      if (!classes_.count(name)) classes_[name] = &T::StaticClassInfo();
    } else {
      if (!plainTests_.count(name)) plainTests_[name] = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
    }
  }
  template <class T>
  void RegisterAsset(const std::string& name) {
    static_assert(reflect_detail::HasOwnClassInfo<T>, "a registered asset declares TD_REFLECT");
    T::StaticClassInfo();
    assets_[name] = [] { return std::unique_ptr<Asset>(new T()); };
  }

  std::unique_ptr<Behaviour> Create(std::string_view name) const;
  std::unique_ptr<Behaviour> CreateLike(const Behaviour& b) const;  // same class as b
  std::unique_ptr<Asset> CreateAsset(std::string_view name) const;
  const std::string& NameOf(const Behaviour& b) const;
  bool Has(std::string_view name) const { return byName_.count(std::string(name)) > 0; }
  bool Knows(const std::type_info& t) const { return byType_.count(std::type_index(t)) > 0; }
  std::vector<std::string> Names() const;
  std::vector<std::string> AssetNames() const;

  // The tags data files may give objects, told by the game with its classes; empty (every tag
  // accepted) until then. Each engine's data checks start from it.
  void SetKnownTags(std::vector<std::string> tags) { knownTags_ = std::move(tags); }
  const std::vector<std::string>& KnownTags() const { return knownTags_; }

 private:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;
  void Add(const std::string& name, const std::type_info& t, Factory f);
  static std::string DefaultName(const std::type_info& t);
  struct Entry {
    std::string name;
    Factory make;
  };
  std::unordered_map<std::string, Factory> byName_;
  std::unordered_map<std::type_index, Entry> byType_;
  std::unordered_map<std::string, std::function<std::unique_ptr<Asset>()>> assets_;
  std::unordered_map<std::string, const ClassInfo*> classes_;
  std::vector<std::string> knownTags_;
  // Classes made in code without a table of their own (tests): tested by a cast.
  std::unordered_map<std::string, bool (*)(const Behaviour&)> plainTests_;
};

namespace detail {
template <class T>
void EnsureRegistered() {
  ComponentRegistry::Get().Ensure<T>();
}
}  // namespace detail

}  // namespace td
