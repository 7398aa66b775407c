#include "game/towers/core/SkillButton.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

void SkillButton::Start() {
  if (!button) button = GetComponent<Button>();
  if (button) {
    Ref<SkillButton> self(this);
    button->AddListener([self] {
      if (self) self->ChangeSkill();
    });
  }
  for (Object* o = object().parent(); o && !sunTower; o = o->parent())
    if (Behaviour* sun = FindBehaviourNamed(*o, "SunTower")) sunTower = sun;
}

void SkillButton::RefreshPress() {
  Input& input = engine().input();
  if (input.touchCount() == 0) {
    ispoint = false;
    return;
  }
  const Touch& t = input.GetTouch(0);
  if (t.phase == TouchPhase::Began) ispoint = button && ButtonAt(engine().scene(), t.position) == button.get();
  else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) ispoint = false;
}

void SkillButton::Update() { RefreshPress(); }

void SkillButton::ChangeSkill() {
  if (!sunTower) return;
  const FieldDesc* f = sunTower->Fields().Find("isAreaAttack");
  if (!f || !f->ops->get || !f->ops->set) return;
  void* field = f->access(sunTower->FieldSelf());
  ScriptValue v;
  if (f->ops->get(field, v) && v.kind == ScriptValue::Kind::Bool) f->ops->set(field, ScriptValue::Bool(!v.boolean));
}

TD_FIELDS_OF(SkillButton, Behaviour)
  TD_FIELD(button) TD_FIELD(sunTower) TD_FIELD(ispoint) TD_METHOD(ChangeSkill)
TD_FIELDS_END

}  // namespace td
