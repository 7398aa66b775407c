#pragma once
// Generational handles. Every link from one behaviour to another object, behaviour or asset is a
// Ref<T>: it resolves through the registry and reads empty once the target is gone, even after
// the target's slot has been reused by a newer object.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace td {

class Object;
class Behaviour;
class Asset;

enum class EntityKind : uint8_t { None, Object, Behaviour, Asset };

struct Handle {
  uint32_t index = 0;  // 0 is the empty handle
  uint32_t gen = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

// Common base of everything a Ref can point at.
class Entity {
 public:
  Handle handle() const { return id_; }

 protected:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  ~Entity() = default;
  Handle id_;
};

// Process-wide table of live entities. Slots are reused; the generation tells old ids apart.
class Registry {
 public:
  // Inline and guard-free: every Ref resolution goes through here.
  static Registry& Get() { return instance_; }

  Handle Add(Entity* ptr, EntityKind kind);
  void Remove(Handle h);
  Entity* Resolve(Handle h, EntityKind kind) const {
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return (s.gen == h.gen && s.kind == kind) ? s.ptr : nullptr;
  }
  // The entity and its kind, whatever the kind (None and null when the handle is stale).
  Entity* ResolveAny(Handle h, EntityKind& kind) const {
    kind = EntityKind::None;
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    if (s.gen != h.gen || !s.ptr) return nullptr;
    kind = s.kind;
    return s.ptr;
  }
  size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

 private:
  Registry();
  static Registry instance_;
  struct Slot {
    Entity* ptr = nullptr;
    uint32_t gen = 0;
    EntityKind kind = EntityKind::None;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

template <class T>
constexpr EntityKind KindOf() {
  if constexpr (std::is_same_v<T, Object>) return EntityKind::Object;
  else if constexpr (std::is_base_of_v<Asset, T>) return EntityKind::Asset;
  else return EntityKind::Behaviour;
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : h_(p ? static_cast<const Entity*>(p)->handle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return static_cast<T*>(Registry::Get().Resolve(h_, KindOf<T>())); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Checked downcast for behaviour and asset refs.
  template <class U>
  Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

  Handle handle() const { return h_; }
  static Ref FromHandle(Handle h) { Ref r; r.h_ = h; return r; }
  void Reset() { h_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  Handle h_;
};

static_assert(std::is_trivially_copyable_v<Ref<Object>>);

}  // namespace td
