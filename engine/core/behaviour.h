#pragma once
// A behaviour: one small piece of logic or data attached to a scene object.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace td {

class Object;
class Collider;
class Engine;

class Behaviour : public Entity {
 public:
  Behaviour();
  virtual ~Behaviour();

  // Life cycle, called by the engine (see the frame order in engine.h).
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnTap() {}  // a touch began on this object's collider

  // The class's table; TD_REFLECT overrides it. Behaviour itself has no fields.
  using ReflectSelf = Behaviour;
  static const ClassInfo& StaticClassInfo();
  virtual const ClassInfo& classInfo() const;
  const FieldTable& Fields() const { return classInfo().fields; }
  const MethodTable& Methods() const { return classInfo().methods; }
  // What the field accessors of the tables take: this object as a Behaviour.
  void* FieldSelf() { return static_cast<Behaviour*>(this); }
  const void* FieldSelf() const { return static_cast<const Behaviour*>(this); }
  // Checks of loaded data beyond each field's type (a list that must not be empty...). The loader
  // reports each problem with the file and the field's JSON path and refuses the file.
  struct DataProblem {
    std::string field;
    std::string message;  // e.g. "expected a non-empty list of card templates"
  };
  virtual void ValidateData(std::vector<DataProblem>& problems) const { (void)problems; }
  // Calls a method its table names; false when there is none of that name.
  bool CallMethod(std::string_view name);
  // The class name the data files use.
  const std::string& TypeName() const;

  Object& object() const { return *object_; }
  // False only for the few built-in behaviours that live outside any object (the default camera).
  bool attached() const { return object_ != nullptr; }
  Ref<Object> objectRef() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return on_; }
  bool started() const { return started_; }
  bool pendingDestroy() const;

  template <class T>
  T* GetComponent() const;

  // Routines run on the game clock and end with this behaviour or when its object is deactivated.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle h) const;

  // Delayed calls by name, on the game clock.
  void Invoke(const std::string& name, std::function<void()> fn, double delay);
  void CancelInvoke(const std::string& name = "");
  bool IsInvoking(const std::string& name = "") const;

  Engine& engine() const;

 private:
  friend class Object;
  friend class Engine;
  friend class Scene;
  Object* object_ = nullptr;
  uint64_t seq_ = 0;  // creation order across the scene
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool on_ = false;         // OnEnable called and not yet OnDisable
  bool wasActive_ = false;  // object was active in the hierarchy at the last sync
  bool removed_ = false;    // queued for removal at the end of the frame
  bool dead_ = false;       // being deleted now
  bool inStartQueue_ = false;
};

}  // namespace td

#include "engine/core/object.h"

namespace td {
template <class T>
T* Behaviour::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace td
