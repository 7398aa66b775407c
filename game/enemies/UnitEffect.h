#pragma once
// Timed changes that enemy skills leave on a unit (a tower's ice slow or ban, an enemy's haste),
// and the status icons shown above units while such a change or an aura lasts.
//
// A unit carries at most one effect of a kind: a new one first removes the older one, undoing its
// change. An effect applies itself on its first frame, removes itself when its time is up (on game
// time, so the clock stop does not hold it) and undoes its change whenever it goes, also when its
// unit goes or the enemy that cast it has died long before.
#include "engine/core/engine.h"

namespace td {

class UnitEffect : public Behaviour {
 public:
  // Icon shown above the unit while the effect lasts; set by the caster before the first frame.
  Ref<Object> BuffUIPrefab;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Undoes the change now and removes the effect at the end of the frame.
  void Remove();

  // Attaches a fresh T to `unit`, first removing (and undoing) every older T there. Null on a
  // template or an object on its way out.
  template <class T>
  static T* AttachFresh(Object& unit) {
    if (unit.isTemplate() || unit.pendingDestroy()) return nullptr;
    for (T* old : unit.GetComponents<T>())
      if (&old->classInfo() == &T::StaticClassInfo() && !old->pendingDestroy()) old->Remove();
    return unit.AddComponent<T>();
  }

  TD_REFLECT(UnitEffect)

 protected:
  virtual double Lifetime() const = 0;  // seconds
  virtual void Apply() = 0;
  virtual void Undo() = 0;
  // Whether the icon is shown once the change is applied (an effect may leave its unit as it is).
  virtual bool ShowsIcon() const { return true; }

 private:
  bool applied_ = false;
  Ref<Object> icon_;
};

// Status icons. On an enemy the icon joins the front of its icon row, which lays it out; any
// other unit (a tower) keeps it at its upper right, placed by PlaceStatusIcon every frame.
Ref<Object> ShowStatusIcon(Object& unit, const Object& iconTemplate);
void PlaceStatusIcon(const Object& unit, Object& icon);
// Removes the icon (when it is still there) and closes the gap in the enemy's row.
void HideStatusIcon(Object* unit, Ref<Object>& icon);

}  // namespace td
