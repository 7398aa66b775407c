/*
 * Implements loading, dumping, cloning and script access for a template link, seen here as an
 * untyped pointer to a Ref<Object> plus a class key. Loading and script assignment both ask
 * CarriedComponent() first and store the link only if the object has a component of that class.
 */
#include "engine/core/prefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace td::prefab_detail {

namespace {
Ref<Object>& LinkAt(void* link) { return *static_cast<Ref<Object>*>(link); }
const Ref<Object>& LinkAt(const void* link) { return *static_cast<const Ref<Object>*>(link); }
}  // namespace

Behaviour* CarriedComponent(const Object* o, const void* need) {
  const ClassInfo* want = FindClassInfo(need);
  if (!o || !want) return nullptr;
  for (const auto& b : o->behaviours())
    if (b->classInfo().IsA(*want)) return b.get();
  return nullptr;
}

void LoadTemplateLink(const Json& j, void* link, LoadContext& ctx, const void* need) {
  if (!j.is_string()) {
    ctx.Expected("a template name", j);
    return;
  }
  const ClassInfo* want = FindClassInfo(need);
  if (!want) {
    ctx.Error("this link's class is not registered with the game (a fault in the program, not in the file)");
    return;
  }
  // The bare name is wrapped into the object form that names a template. The lambda keeps the raw
  // link address, so the link must not move before it runs.
  ctx.ResolveObject(Json{{"template", j.get<std::string>()}}, [link, need](Object* o) {
    if (!CarriedComponent(o, need)) return false;
    LinkAt(link) = o;
    return true;
  }, "a template that carries the component " + want->fields.typeName);
}

void DumpTemplateLink(const void* link, Json& out) { reflect_detail::DumpLink(LinkAt(link).handle(), out); }

void CopyTemplateLink(void* dst, const void* src, const CloneMap& map) {
  LinkAt(dst) = Ref<Object>::FromHandle(map.Remap(LinkAt(src).handle()));
}

bool GetTemplateLink(const void* link, ScriptValue& out) { return reflect_detail::GetLink(LinkAt(link).handle(), out); }

bool SetTemplateLink(void* link, const ScriptValue& v, const void* need) {
  Handle h;
  // The null key limits SetLink() to objects. A null reference passes with an empty handle and
  // clears the link.
  if (!reflect_detail::SetLink(nullptr, v, h)) return false;
  Ref<Object> o = Ref<Object>::FromHandle(h);
  if (o && !CarriedComponent(o.get(), need)) return false;
  LinkAt(link) = o;
  return true;
}

}  // namespace td::prefab_detail
