#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/physics/world.h"

namespace td {

namespace {
uint64_t g_nextColliderSeq = 1;  // one process, one thread: a plain counter keeps creation order
}

Collider::Collider() : seq_(g_nextColliderSeq++) {}

Collider::~Collider() {
  if (world_) world_->Remove(this);
}

Body* Collider::attachedBody() const { return object().GetComponentInParent<Body>(); }

Vec3 Collider::WorldCentre() const { return object().TransformPoint({offset.x, offset.y, 0}); }

bool Collider::OverlapPoint(const Vec3& p) const { return ShapeContains(ShapeInWorld(), p.x, p.y); }

void Collider::OnEnable() { engine().physics().Add(this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

void Collider::OnDestroy() {
  if (world_) world_->Remove(this);
  if (contacts_ > 0) engine().physics().KeepStandIn(*this);
}

WorldShape CircleCollider::ShapeInWorld() const {
  Vec3 c = WorldCentre();
  Vec3 s = object().lossyScale();
  return WorldShape::Circle(c.x, c.y, object().position().z, radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

WorldShape BoxCollider::ShapeInWorld() const {
  Vec3 c = WorldCentre();
  Vec3 s = object().lossyScale();
  return WorldShape::Box(c.x, c.y, object().position().z, 0.5f * size.x * s.x, 0.5f * size.y * s.y,
                         object().rotation());
}

Body::~Body() {
  if (world_) world_->Remove(this);
}

void Body::AddImpulse(const Vec3& impulse) {
  if (mass > 0) velocity += impulse / mass;
}

void Body::OnEnable() { engine().physics().Add(this); }

void Body::OnDisable() {
  if (world_) world_->Remove(this);
}

TD_FIELDS_OF(Collider, Behaviour)
  TD_FIELD(isTrigger) TD_FIELD(offset)
TD_FIELDS_END

TD_FIELDS_OF(CircleCollider, Collider)
  TD_INHERIT TD_FIELD(radius)
TD_FIELDS_END

TD_FIELDS_OF(BoxCollider, Collider)
  TD_INHERIT TD_FIELD(size)
TD_FIELDS_END

TD_FIELDS_OF(Body, Behaviour)
  TD_FIELD(simulated) TD_FIELD(velocity) TD_FIELD(linearDrag) TD_FIELD(mass)
TD_FIELDS_END

}  // namespace td
