#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/physics/world.h"

namespace td {

namespace {
uint64_t g_nextColliderSeq = 1;  // one process, one thread: a plain counter keeps creation order
// Counts bodies as they wake: a collider's remembered body is doubtful once a new one may sit
// between it and that body. Bodies wake before any step can see them (when their object is
// first active), so this catches every body a collider could find.
uint64_t g_bodyWakes = 1;
}  // namespace

uint8_t ContactCallsOf(const Behaviour& b) {
  const ClassInfo& info = b.classInfo();
  return typeid(b) == info.type() ? info.contactCalls : uint8_t(kContactAll);
}

Collider::Collider() : seq_(g_nextColliderSeq++) {}

Collider::~Collider() {
  if (world_) world_->Remove(this);
}

const Collider::Listeners& Collider::ReadListeners() const {
  const auto& list = object().behaviours();
  Listeners& l = listeners_;
  l = Listeners{};
  l.count = list.size();
  l.newest = list.back()->handle();
  for (const auto& b : list) {
    uint8_t calls = ContactCallsOf(*b);
    if (!calls) continue;
    l.calls |= calls;
    if (l.n == kInlineListeners) {
      l.many = true;
      continue;
    }
    l.who[l.n] = b->handle();
    l.what[l.n] = calls;
    ++l.n;
  }
  return l;
}

bool Collider::BodyStillKnown() const {
  if (bodyWakes_ == 0) return false;
  if (body_ && chainLength_ == 0) return Ref<Body>::FromHandle(body_).get() != nullptr;
  if (bodyWakes_ != g_bodyWakes) return false;
  const Object* o = &object();
  for (uint8_t i = 0; i < chainLength_; ++i) {
    o = o->parent();
    if (!o || o->handle() != chain_[i]) return false;
  }
  if (body_) return Ref<Body>::FromHandle(body_).get() != nullptr;
  return o->parent() == nullptr;
}

Body* Collider::FindBody() const {
  if (BodyStillKnown()) return Ref<Body>::FromHandle(body_).get();
  Body* found = nullptr;
  uint8_t walked = 0;
  bool keep = true;
  for (const Object* o = &object(); o; o = o->parent()) {
    if (o != &object()) {
      if (walked == kBodyChain) {
        keep = false;  // too deep to remember: looked up every time
        found = o->GetComponentInParent<Body>();
        break;
      }
      chain_[walked++] = o->handle();
    }
    if ((found = o->GetComponent<Body>())) break;
  }
  body_ = found ? found->handle() : Handle{};
  chainLength_ = walked;
  bodyWakes_ = keep ? g_bodyWakes : 0;
  return found;
}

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
  const Object& o = object();
  // An object at the top of its space holds its world values; others ask their parents.
  const bool top = !o.parent() || o.transformRoot();
  Vec3 at = top ? o.localPosition : o.position();
  // Without an offset the centre is the object's position: no turn to compute.
  const bool plain = offset == Vec2{} && std::isfinite(o.localRotation) && std::isfinite(o.localScale.x) &&
                     std::isfinite(o.localScale.y);
  Vec3 c = plain ? at : WorldCentre();
  Vec3 s = top ? o.localScale : o.lossyScale();
  return WorldShape::Circle(c.x, c.y, at.z, radius * std::max(std::fabs(s.x), std::fabs(s.y)));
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

void Body::Awake() { ++g_bodyWakes; }

void Body::OnEnable() { engine().physics().Add(this); }

void Body::OnDisable() {
  if (world_) world_->Remove(this);
}

TD_FIELDS_OF(Collider, Behaviour)
  TD_FIELD(isTrigger) TD_FIELD(offset) TD_FIELD(layer)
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
