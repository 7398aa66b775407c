/*
 * Links a behaviour to the entity registry, its object's scene and the engine's schedulers.
 * Routines and delayed calls are filed under the behaviour's handle, so they can be stopped,
 * cancelled or queried by owner. Enabling only stores the flag and leaves the consequences to the
 * scene's Sync.
 */
#include "engine/core/behaviour.h"

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace td {

Behaviour::Behaviour() { id_ = Registry::Get().Add(this, EntityKind::Behaviour); }
Behaviour::~Behaviour() { Registry::Get().Remove(id_); }

const ClassInfo& Behaviour::StaticClassInfo() {
  static const ClassInfo info("Behaviour", nullptr, ClassKeyOf<Behaviour>(), typeid(Behaviour), EntityKind::Behaviour);
  return info;
}

const ClassInfo& Behaviour::classInfo() const { return StaticClassInfo(); }

bool Behaviour::CallMethod(std::string_view name) {
  const MethodDesc* m = Methods().Find(name);
  if (!m) return false;
  m->call(this);
  return true;
}

const std::string& Behaviour::TypeName() const { return ComponentRegistry::Get().NameOf(*this); }

Ref<Object> Behaviour::objectRef() const { return Ref<Object>(object_); }

// A queued object counts for its behaviours too, whether or not their own removed_ is set.
bool Behaviour::pendingDestroy() const { return removed_ || (object_ && object_->pendingDestroy()); }

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_ && object_->scene()) object_->scene()->Sync(this);
}

// Without an object in a scene this falls back to the current engine, which must then exist,
// because Current() dereferences its pointer.
Engine& Behaviour::engine() const { return object_ && object_->scene() ? object_->scene()->engine() : Engine::Current(); }

// An empty handle means nothing was started. The enabled flag is not tested, so a disabled
// behaviour on an active object can still start routines.
RoutineHandle Behaviour::StartRoutine(Routine r) {
  // Like the classic model: an inactive object cannot start routines.
  if (!object_ || !object_->scene() || !object_->activeInHierarchy() || dead_) return {};
  return engine().routines().Start(handle(), std::move(r));
}

void Behaviour::StopRoutine(RoutineHandle h) { engine().routines().Stop(h); }
void Behaviour::StopAllRoutines() { engine().routines().StopAllOf(handle()); }
bool Behaviour::IsRoutineRunning(RoutineHandle h) const { return engine().routines().IsRunning(h); }

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, double delay) {
  if (dead_) return;
  Ref<Behaviour> self(this);
  // The call is dropped if this behaviour is gone by then.
  engine().invokes().Invoke(handle(), name, [self, fn = std::move(fn)] {
    if (self) fn();
  }, delay);
}

void Behaviour::CancelInvoke(const std::string& name) { engine().invokes().Cancel(handle(), name); }
bool Behaviour::IsInvoking(const std::string& name) const { return engine().invokes().IsPending(handle(), name); }

}  // namespace td
