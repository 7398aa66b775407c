#pragma once
// The objects of the loaded stage, in creation order, with tag and name queries and the
// per-frame passes the engine runs over their behaviours.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace td {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();  // every remaining object is destroyed, each behaviour gets OnDestroy
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }

  // A new empty object, active, at the parent's origin.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // A copy of `source` (a template or a scene object) and its children; links inside the copy
  // point into the copy. The root is named "<source name>(Clone)".
  Object* Instantiate(const Object& source, const Vec3& position, float rotation, Object* parent = nullptr);
  // Destruction happens at the end of the frame; until then queries still return the object.
  void Destroy(Object* o);
  void Destroy(Behaviour* b);

  // Queries see active objects only, in creation order (the order a scene file lists them).
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  Object* FindWithTag(std::string_view tag) const;
  // The same objects as FindAllWithTag, walked in place without a copy: for the searches game code
  // runs every frame. `f` may create and destroy objects (new ones are not visited) but must not
  // change tags.
  template <class F>
  void ForEachWithTag(std::string_view tag, F&& f) const {
    const std::vector<Object*>* list = TagList(tag);
    if (!list) return;
    for (size_t i = 0, n = list->size(); i < n && i < list->size(); ++i) {
      Object* o = (*list)[i];
      if (!o->dead_ && o->activeInHierarchy()) f(*o);
    }
  }
  size_t CountWithTag(std::string_view tag) const;
  // Changes whenever what a tag query could return changes (an object made, retagged, shown,
  // hidden or gone): code that reads the same query many times in a frame may keep its answer
  // while this stays the same.
  uint64_t queryVersion() const { return queryVersion_; }
  // By name, also among hidden objects (a panel that starts hidden).
  Object* FindIncludingHidden(std::string_view name) const;
  // By name, or by a path "A/B/C" from a root.
  Object* Find(std::string_view nameOrPath) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  const std::vector<Object*>& objects() const { return order_; }  // creation order, all
  std::vector<Object*> roots() const;

  // While a batch is open, new behaviours wait to be woken until the whole tree is built.
  void BeginBatch() { ++batch_; }
  void EndBatch();

  // Frame passes (engine.cpp runs them in the frame order).
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();
  bool HasPendingDestroy() const { return !destroyQueue_.empty() || !removeQueue_.empty(); }
  void DestroyAll();
  template <class F>
  void ForEachLiveBehaviour(F&& f) const {
    for (Behaviour* b : behaviours_)
      if (b && b->isActiveAndEnabled()) f(*b);
  }

 private:
  friend class Object;
  friend class Behaviour;
  void Adopt(Object* o);  // registers a new object
  void OnBehaviourAdded(Behaviour* b);
  void Sync(Behaviour* b);  // life-cycle calls after an activation or enabled change
  void IndexTag(Object* o, const std::string& oldTag);
  Object* CreateTagged(std::string name, Object* parent, const std::string* tag);
  // What FlushDestroyed must compact: from the oldest dead entry on, in the lists that held one.
  void NoteDead(const Object& o);
  void NoteDead(const Behaviour& b);
  const std::vector<Object*>* TagList(std::string_view tag) const;
  // Behaviours on active objects whose class is `want` or derives from it, in creation order
  // (only the first when `firstOnly`); read from the per-class index, not a walk of the scene.
  void CollectOfClass(const ClassInfo& want, std::vector<Behaviour*>& out, bool firstOnly) const;
  void DestroyNow(Object* o);

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<Object>> owned_;
  std::vector<Object*> order_;
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Object*>, TagHash, std::equal_to<>> byTag_;
  struct TagMemo {
    std::string_view name;
    const std::vector<Object*>* list = nullptr;
  };
  mutable std::array<TagMemo, 8> tagMemo_{};
  mutable size_t tagMemoNext_ = 0;
  std::vector<Behaviour*> behaviours_;  // creation order; null where removed
  // The behaviours whose class has an Update / a LateUpdate, in creation order.
  std::vector<Behaviour*> updaters_, lateUpdaters_;
  // Every behaviour by the class its table names, each list in creation order.
  std::unordered_map<const ClassInfo*, std::vector<Behaviour*>> byClass_;
  std::vector<Behaviour*> startQueue_;
  std::vector<Behaviour*> startScratch_;
  std::vector<Behaviour*> wakeQueue_;  // added during a batch
  std::vector<Object*> destroyQueue_;
  std::vector<Behaviour*> removeQueue_;
  uint64_t nextSeq_ = 1;
  uint64_t queryVersion_ = 0;
  uint64_t minDeadSeq_ = UINT64_MAX;
  std::vector<std::vector<Object*>*> deadTags_;
  std::vector<std::vector<Behaviour*>*> deadClasses_;
  // Scratch of FlushDestroyed.
  std::vector<Object*> flushObjects_;
  std::vector<Behaviour*> flushBehaviours_;
  std::vector<std::unique_ptr<Behaviour>> graveyard_;
  std::vector<std::unique_ptr<Object>> goneObjects_;
  std::vector<Object*> destroyWalk_, destroyTree_;
  CloneMap cloneMap_;  // scratch of Instantiate
  std::vector<std::pair<const Behaviour*, Behaviour*>> clonePairs_;
  int cloning_ = 0;
  int batch_ = 0;
  bool destroyingAll_ = false;
};

template <class T>
T* Scene::FindObjectOfType() const {
  if constexpr (reflect_detail::HasOwnClassInfo<T>) {
    std::vector<Behaviour*> found;
    CollectOfClass(T::StaticClassInfo(), found, true);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  } else {
    for (Behaviour* b : behaviours_)
      if (b && b->object().activeInHierarchy())
        if (T* t = ComponentCast<T>(b)) return t;
    return nullptr;
  }
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<T*> out;
  if constexpr (reflect_detail::HasOwnClassInfo<T>) {
    std::vector<Behaviour*> found;
    CollectOfClass(T::StaticClassInfo(), found, false);
    out.reserve(found.size());
    for (Behaviour* b : found) out.push_back(static_cast<T*>(b));
  } else {
    for (Behaviour* b : behaviours_)
      if (b && b->object().activeInHierarchy())
        if (T* t = ComponentCast<T>(b)) out.push_back(t);
  }
  return out;
}

}  // namespace td
