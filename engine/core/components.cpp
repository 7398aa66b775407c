/*
 * Maps names to factories and live objects back to their names. Create and CreateAsset go from a
 * name to a new instance, while CreateLike and NameOf start from the object's dynamic type. A name
 * or type that was not registered gives null, false or a placeholder name, so callers have to
 * check the result.
 */
#include "engine/core/components.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace td {

std::string DemangledName(const std::type_info& t) {
  int status = 0;
  // The demangler allocates its result with malloc, so it is copied into a string and released
  // with free, which accepts null.
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string s = (status == 0 && d) ? d : t.name();
  std::free(d);
  return s;
}

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry r;
  return r;
}

std::string ComponentRegistry::DefaultName(const std::type_info& t) {
  std::string s = DemangledName(t);
  // "td::demo::Spinner" -> "Spinner"
  auto p = s.rfind("::");
  // Template names stay whole, because the last "::" may sit inside the arguments:
  // "Box<td::Spinner>" would be cut to "Spinner>".
  if (p != std::string::npos && s.find('<') == std::string::npos) s = s.substr(p + 2);
  return s;
}

void ComponentRegistry::Add(const std::string& name, const std::type_info& t, Factory f) {
  // Registering a name again replaces its factory here, while the entry by type below keeps the
  // first one.
  byName_[name] = f;
  auto it = byType_.find(std::type_index(t));
  // The first name a class is registered under is the one dumps and messages use.
  if (it == byType_.end()) byType_.emplace(std::type_index(t), Entry{name, std::move(f)});
}

std::unique_ptr<Behaviour> ComponentRegistry::Create(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second();
}

std::unique_ptr<Behaviour> ComponentRegistry::CreateLike(const Behaviour& b) const {
  // A class with its own table makes its copies without a lookup.
  const ClassInfo& info = b.classInfo();
  // The type comparison matters for a class without its own table: it inherits its base's
  // classInfo(), whose factory would make a base object instead of a copy of b's class.
  if (info.createBehaviour && info.type() == typeid(b)) return std::unique_ptr<Behaviour>(info.createBehaviour());
  auto it = byType_.find(std::type_index(typeid(b)));
  return it == byType_.end() ? nullptr : it->second.make();
}

std::unique_ptr<Asset> ComponentRegistry::CreateAsset(std::string_view name) const {
  auto it = assets_.find(std::string(name));
  return it == assets_.end() ? nullptr : it->second();
}

const std::string& ComponentRegistry::NameOf(const Behaviour& b) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string unknown = "Behaviour";
  auto it = byType_.find(std::type_index(typeid(b)));
  return it == byType_.end() ? unknown : it->second.name;
}

bool ComponentRegistry::IsA(const Behaviour& b, std::string_view name) const {
  // A class record under this name settles the answer; the cast tests are tried only for names
  // that have none.
  if (const ClassInfo* c = ClassNamed(name)) return b.classInfo().IsA(*c);
  auto it = plainTests_.find(std::string(name));
  return it != plainTests_.end() && it->second(b);
}

const ClassInfo* ComponentRegistry::ClassNamed(std::string_view name) const {
  auto it = classes_.find(std::string(name));
  return it == classes_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> n;
  for (const auto& [k, v] : byName_) n.push_back(k);
  // The hash map has no fixed order, so sorting keeps the list the same between runs.
  std::sort(n.begin(), n.end());
  return n;
}

std::vector<std::string> ComponentRegistry::AssetNames() const {
  std::vector<std::string> n;
  for (const auto& [k, v] : assets_) n.push_back(k);
  std::sort(n.begin(), n.end());
  return n;
}

}  // namespace td
