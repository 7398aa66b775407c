#pragma once
// Collider shapes and the physics body. A collider follows its object's world position, z rotation
// and lossy scale; a disabled collider, or one on an inactive object, takes part in nothing.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"
#include "engine/physics/shapes.h"

namespace td {

class Body;
class PhysicsWorld;

// The contact calls a behaviour answers (ContactCall bits). A class without a table of its own
// (one made in code, e.g. in a test) cannot tell, so it is taken to answer all three.
uint8_t ContactCallsOf(const Behaviour& b);

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vec2 offset;         // local to the object, so it turns and scales with it
  ContactLayer layer;  // which other colliders it can meet (layers.h); a change counts from the next step

  // The Body on this object or the nearest parent that has one, or null.
  Body* attachedBody() const;
  // The contact calls some behaviour of this object answers (ContactCall bits).
  uint8_t listenedCalls() const { return Listening().calls; }
  // Where the shape is right now.
  virtual WorldShape ShapeInWorld() const = 0;
  bool OverlapPoint(const Vec3& p) const;
  // Order of creation among all colliders; contacts and queries are ordered by it.
  uint64_t creationOrder() const { return seq_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  TD_REFLECT(Collider)

 protected:
  Vec3 WorldCentre() const;

 private:
  friend class PhysicsWorld;
  // The behaviours of this object that answer contacts. Behaviours are only ever appended to an
  // object, so their number and the newest one tell whether the list is still right.
  static constexpr int kInlineListeners = 4;
  struct Listeners {
    size_t count = 0;  // behaviours on the object when read; 0 before the first read
    Handle newest;
    uint8_t calls = 0;  // what they answer together
    uint8_t n = 0;      // entries below
    bool many = false;  // more than fit below: the object's whole list is walked instead
    Handle who[kInlineListeners];
    uint8_t what[kInlineListeners];
  };
  const Listeners& Listening() const;
  const Listeners& ReadListeners() const;
  // The attached body, looked up again only when it is gone, when a body has woken anywhere since
  // (it may sit nearer), or when an object between this one and the body changed parent.
  bool BodyStillKnown() const;
  Body* FindBody() const;

  uint64_t seq_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  size_t slot_ = 0;                // index in the world's list while registered
  uint32_t contacts_ = 0;          // pairs the world keeps for this collider
  mutable Listeners listeners_;
  static constexpr int kBodyChain = 6;
  mutable Handle body_;                 // what the last lookup found, or empty
  mutable uint64_t bodyWakes_ = 0;      // bodies woken when it looked; 0: look again
  mutable uint8_t chainLength_ = 0;     // parents walked: up to the body, or to the root
  mutable Handle chain_[kBodyChain];    // those parents, nearest first
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the larger of |scale.x| and |scale.y|
  WorldShape ShapeInWorld() const override;
  TD_REFLECT(CircleCollider)
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  WorldShape ShapeInWorld() const override;
  TD_REFLECT(BoxCollider)
};

// Moves its object by its velocity every physics step and lets its colliders report contacts.
// A body that is not simulated neither moves nor takes part in contacts.
class Body : public Behaviour {
 public:
  ~Body() override;

  bool simulated = true;
  Vec3 velocity;
  float linearDrag = 0;
  float mass = 1;

  // velocity += impulse / mass; ignored for a body without positive mass.
  void AddImpulse(const Vec3& impulse);
  // Simulated, enabled and on an active object.
  bool inSimulation() const { return simulated && isActiveAndEnabled(); }

  void Awake() override;  // tells colliders a body may now sit between them and theirs
  void OnEnable() override;
  void OnDisable() override;

  TD_REFLECT(Body)

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  size_t slot_ = 0;
};

// The quick answers, for the physics step that asks every collider each step.
inline const Collider::Listeners& Collider::Listening() const {
  const auto& list = object().behaviours();
  // Unchanged when the newest behaviour read is still alive and still the last one: looked up
  // in the registry rather than read from the behaviour, which is cheaper to reach.
  if (listeners_.count == list.size() &&
      Registry::Get().Resolve(listeners_.newest, EntityKind::Behaviour) == static_cast<const Entity*>(list.back().get()))
    return listeners_;
  return ReadListeners();
}

inline Body* Collider::attachedBody() const {
  // A body on this very object stays the answer as long as it lives: nothing can come before it.
  if (bodyWakes_ && chainLength_ == 0 && body_)
    if (Entity* e = Registry::Get().Resolve(body_, EntityKind::Behaviour)) return static_cast<Body*>(static_cast<Behaviour*>(e));
  return FindBody();
}

}  // namespace td
