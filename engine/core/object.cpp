/*
 * Keeps the hierarchy, transform and activation state of objects. World values are not cached:
 * each query climbs through spaceParent(), which stops at a transform root, while activation
 * climbs parent_ and passes through it. SetParent() and SetActive() compare activeInHierarchy()
 * before and after the change and, when it differs, send the subtree to the scene through
 * SyncBehaviours(). Objects without a scene skip those scene calls.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace td {

Object::Object() { id_ = Registry::Get().Add(this, EntityKind::Object); }

Object::~Object() {
  // Behaviours go first, while id_ still resolves, so a link to this object read during their
  // destruction is not yet empty.
  behaviours_.clear();
  Registry::Get().Remove(id_);
}

std::unique_ptr<Object> Object::CreateDetached(std::string name) {
  std::unique_ptr<Object> o(new Object());
  o->name = std::move(name);
  return o;
}

void Object::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  if (scene_) scene_->IndexTag(this, old);
}

Vec3 Object::TransformPoint(const Vec3& local) const {
  // Scale, then rotate, then move: (1, 0) with scale 2, rotation 90 and position (5, 0) becomes
  // (5, 2) in the parent's space.
  Vec3 p = RotateZ(Vec3::Scale(local, localScale), localRotation) + localPosition;
  const Object* sp = spaceParent();
  return sp ? sp->TransformPoint(p) : p;
}

Vec3 Object::InverseTransformPoint(const Vec3& world) const {
  const Object* sp = spaceParent();
  Vec3 p = sp ? sp->InverseTransformPoint(world) : world;
  // Undoes the steps of TransformPoint() in reverse, after the outer parents have been undone. An
  // axis with scale 0 has no inverse and yields 0 instead of infinity.
  p = RotateZ(p - localPosition, -localRotation);
  auto inv = [](float s) { return s == 0 ? 0.f : 1.f / s; };
  return {p.x * inv(localScale.x), p.y * inv(localScale.y), p.z * inv(localScale.z)};
}

Vec3 Object::position() const {
  const Object* sp = spaceParent();
  return sp ? sp->TransformPoint(localPosition) : localPosition;
}

void Object::SetPosition(const Vec3& world) {
  const Object* sp = spaceParent();
  localPosition = sp ? sp->InverseTransformPoint(world) : world;
}

float Object::rotation() const {
  const Object* sp = spaceParent();
  return sp ? sp->rotation() + localRotation : localRotation;
}

void Object::SetRotation(float worldDegrees) {
  const Object* sp = spaceParent();
  localRotation = sp ? worldDegrees - sp->rotation() : worldDegrees;
}

Vec3 Object::lossyScale() const {
  const Object* sp = spaceParent();
  return sp ? Vec3::Scale(sp->lossyScale(), localScale) : localScale;
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
  // A parent below this object would close a loop, and the walks up parent_ would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  if (parent && parent->scene_ != scene_) return;  // templates and scene objects never mix
  bool wasActive = activeInHierarchy();
  // World values are read before relinking, because they are computed through the current parent_.
  Vec3 world = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) {
    SetPosition(world);
    SetRotation(worldRot);
    const Object* sp = spaceParent();
    Vec3 ps = sp ? sp->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 stores 0.5; under a parent scale of 0 the world
    // value is stored as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  if (scene_) ++scene_->queryVersion_;  // activation under the new parent may differ
  if (scene_ && wasActive != activeInHierarchy()) SyncBehaviours();
}

Object* Object::FindChild(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    // Each part is looked up among the direct children of the previous match, and the first living
    // one wins without backtracking. An empty path returns this object.
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (Object* c : cur->children_)
      if (!c->dead_ && c->name == part) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(cur);
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  bool was = activeInHierarchy();
  active_ = active;
  if (scene_) ++scene_->queryVersion_;
  // Below an inactive ancestor the flag changes but the effective state does not, so no callbacks
  // are due.
  if (scene_ && was != activeInHierarchy()) SyncBehaviours();
}

void Object::SyncBehaviours() {
  if (!scene_ || dead_) return;
  // Indices, not iterators: callbacks may add behaviours or children.
  for (size_t i = 0; i < behaviours_.size(); ++i) scene_->Sync(behaviours_[i].get());
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->SyncBehaviours();
}

Handle Object::ComponentOfClass(const void* classKey) const {
  const ClassInfo* want = FindClassInfo(classKey);
  if (!want) return {};
  for (const auto& b : behaviours_)
    if (b->classInfo().IsA(*want)) return b->handle();
  return {};
}

Behaviour* Object::AddComponent(std::unique_ptr<Behaviour> b) {
  if (!b || dead_) return nullptr;
  Behaviour* raw = b.get();
  raw->object_ = this;
  behaviours_.push_back(std::move(b));
  if (scene_) scene_->OnBehaviourAdded(raw);
  return raw;
}

}  // namespace td
