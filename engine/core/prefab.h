#pragma once
// Prefab<T>: a link to an object template that must carry a component of class T, for fields
// whose template the game instantiates and then uses as a T (a tower's projectile template must
// carry a projectile; a card's tower template a tower). Data writes it like any template link,
// {"template": "projectiles/brass"}; the loader refuses a template without a T, naming the file
// and the field, so the mistake never reaches a match. T may be only forward-declared where the
// field is declared. Leave the field out of the data to keep it empty.
//
//   Prefab<BrassProjectile> ProjPrefab;
//   if (ProjPrefab) Instantiate(*ProjPrefab, ...);           // the template, an Object
//   BrassProjectile* p = ProjPrefab.component();              // its T
#include <cstddef>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace td {

namespace prefab_detail {
// The link inside a Prefab is a Ref<Object>; `need` is ClassKeyOf<T>().
void LoadTemplateLink(const Json& j, void* link, LoadContext& ctx, const void* need);
void DumpTemplateLink(const void* link, Json& out);
void CopyTemplateLink(void* dst, const void* src, const CloneMap& map);
bool GetTemplateLink(const void* link, ScriptValue& out);
bool SetTemplateLink(void* link, const ScriptValue& v, const void* need);
// The first component of `o` whose class is (or derives from) the class of `need`.
Behaviour* CarriedComponent(const Object* o, const void* need);

template <class T>
const TypeOps& LinkOps() {
  static const TypeOps ops = [] {
    TypeOps o;
    o.expected = "a template name";
    o.load = [](const Json& j, void* f, LoadContext& ctx) { LoadTemplateLink(j, f, ctx, ClassKeyOf<T>()); };
    o.dump = &DumpTemplateLink;
    o.copy = &CopyTemplateLink;
    o.get = &GetTemplateLink;
    o.set = [](void* f, const ScriptValue& v) { return SetTemplateLink(f, v, ClassKeyOf<T>()); };
    return o;
  }();
  return ops;
}
}  // namespace prefab_detail

template <class T>
class Prefab {
 public:
  Prefab() = default;
  Prefab(std::nullptr_t) {}
  // Set from code: the caller knows what the template carries (data is checked at load).
  Prefab(Object* tmpl) : ref_(tmpl) {}
  Prefab(const Ref<Object>& tmpl) : ref_(tmpl) {}

  Object* get() const { return ref_.get(); }
  Object* operator->() const { return get(); }
  Object& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator Ref<Object>() const { return ref_; }
  Handle handle() const { return ref_.handle(); }
  // The template's T (its first one).
  T* component() const { return static_cast<T*>(prefab_detail::CarriedComponent(get(), ClassKeyOf<T>())); }
  friend bool operator==(const Prefab& a, const Prefab& b) { return a.get() == b.get(); }

  // Reflected as a record with the one field "template", so data, dumps and the script see the
  // same {"template": name} as for any template link.
  static const FieldTable& StaticFieldTable() {
    static const FieldTable table{"template link {\"template\": name}",
                                  {FieldDesc{"template", &prefab_detail::LinkOps<T>(), &Link}}};
    return table;
  }

 private:
  static void* Link(void* self) { return &static_cast<Prefab*>(self)->ref_; }
  Ref<Object> ref_;
};

}  // namespace td
