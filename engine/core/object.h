#pragma once
// A scene object: name, tag, active flag, transform with parent and ordered children, behaviours.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace td {

class Behaviour;
class Scene;
namespace detail {
template <class T>
void EnsureRegistered();  // components.h
}

class Object : public Entity {
 public:
  ~Object();
  // An object outside any scene: the template store keeps its templates this way.
  static std::unique_ptr<Object> CreateDetached(std::string name);

  std::string name;

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);

  // Transform. Local values are relative to the parent; world values follow the parents.
  Vec3 localPosition;
  float localRotation = 0;  // degrees about z
  Vec3 localScale{1, 1, 1};
  Vec3 position() const;
  void SetPosition(const Vec3& world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  // Maps a point from this object's local space to the world and back.
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // A transform root keeps its parent in the hierarchy (activation, destruction) but not in
  // space: its local values are world values. Screen-space canvases inside a tower use this.
  void SetTransformRoot(bool root) { transformRoot_ = root; }
  bool transformRoot() const { return transformRoot_; }

  // Hierarchy.
  Object* parent() const { return parent_; }
  void SetParent(Object* parent, bool keepWorldPosition = true);
  size_t childCount() const { return children_.size(); }
  Object* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Object*>& children() const { return children_; }
  // A descendant by name or by a path "A/B/C".
  Object* FindChild(std::string_view path) const;
  bool IsChildOf(const Object* ancestor) const;

  // Activation.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Behaviours.
  template <class T>
  T* AddComponent();
  Behaviour* AddComponent(std::unique_ptr<Behaviour> b);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // The first behaviour of class T (or a class derived from it) as a link, for code that only
  // declares T: a tower keeps a link to a bond bonus whose class lives in a higher folder.
  template <class T>
  Ref<T> GetComponentRef() const {
    return Ref<T>::FromHandle(ComponentOfClass(ClassKeyOf<T>()));
  }
  Handle ComponentOfClass(const void* classKey) const;
  // This object first, then each parent upward.
  template <class T>
  T* GetComponentInParent() const;
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  Scene* scene() const { return scene_; }
  // A template kept by the library: never updated, only cloned.
  bool isTemplate() const { return scene_ == nullptr; }
  bool pendingDestroy() const { return pendingDestroy_; }
  uint64_t creationOrder() const { return seq_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Behaviour;
  friend class TemplateStore;
  Object();
  void SyncBehaviours();  // after activation changes: Awake / OnEnable / OnDisable down the tree

  std::string tag_ = "Untagged";
  bool active_ = true;
  bool pendingDestroy_ = false;
  bool dead_ = false;
  bool transformRoot_ = false;
  // The parent whose space this object's transform is in (none for a transform root).
  const Object* spaceParent() const { return transformRoot_ ? nullptr : parent_; }
  uint64_t seq_ = 0;
  Scene* scene_ = nullptr;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

template <class T>
T* Object::AddComponent() {
  static_assert(std::is_base_of_v<Behaviour, T>);
  detail::EnsureRegistered<T>();
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

// `b` as a T, or null. Classes with their own table are told apart by their class chain (a few
// pointer comparisons); interfaces and classes made in code without one by a cast.
template <class T, class B>
T* ComponentCast(B* b) {  // B is Behaviour; a parameter so that the body waits for behaviour.h
  if constexpr (reflect_detail::HasOwnClassInfo<T>) {
    return b->classInfo().IsA(T::StaticClassInfo()) ? static_cast<T*>(b) : nullptr;
  } else {
    return dynamic_cast<T*>(b);
  }
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& b : behaviours_)
    if (T* t = ComponentCast<T>(b.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& b : behaviours_)
    if (T* t = ComponentCast<T>(b.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy() && !isTemplate()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Object* c : children_) {
    if (!includeInactive && !c->active_) continue;
    if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy() && !isTemplate()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Object* c : children_) {
    if (!includeInactive && !c->active_) continue;
    for (T* t : c->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

}  // namespace td

#include "engine/core/behaviour.h"
#include "engine/core/components.h"
