#pragma once
// Collider shapes and the physics body. A collider follows its object's world position, z rotation
// and lossy scale; a disabled collider, or one on an inactive object, takes part in nothing.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/shapes.h"

namespace td {

class Body;
class PhysicsWorld;

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vec2 offset;  // local to the object, so it turns and scales with it

  // The Body on this object or the nearest parent that has one, or null.
  Body* attachedBody() const;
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
  uint64_t seq_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  size_t slot_ = 0;                // index in the world's list while registered
  uint32_t contacts_ = 0;          // pairs the world keeps for this collider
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

  void OnEnable() override;
  void OnDisable() override;

  TD_REFLECT(Body)

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  size_t slot_ = 0;
};

}  // namespace td
