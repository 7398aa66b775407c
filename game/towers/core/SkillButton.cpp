/*
 * Flips the attack mode of the tower above it on a click, and separately tracks whether the first
 * touch is holding the button. The click arrives through the button's listener and the hold is
 * polled from the touch, so neither depends on the other.
 */
#include "game/towers/core/SkillButton.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"

namespace td {

void SkillButton::Start() {
  if (!button) button = GetComponent<Button>();
  if (button) {
    // The listener tests this reference, so a click that outlives the behaviour does nothing.
    Ref<SkillButton> self(this);
    button->AddListener([self] {
      if (self) self->ChangeSkill();
    });
  }
  if (Object* parent = object().parent()) sunTower = parent->GetComponentInParent<AttackModeTower>();
}

void SkillButton::RefreshPress() {
  Input& input = engine().input();
  if (input.touchCount() == 0) {
    ispoint = false;
    return;
  }
  const Touch& t = input.GetTouch(0);
  // Decided only when the touch begins: sliding onto the button does not count as a press, and
  // sliding off does not end one.
  if (t.phase == TouchPhase::Began) ispoint = button && ButtonAt(engine().scene(), t.position) == button.get();
  else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) ispoint = false;
}

void SkillButton::Update() { RefreshPress(); }

void SkillButton::ChangeSkill() {
  if (sunTower) sunTower->isAreaAttack = !sunTower->isAreaAttack;
}

TD_FIELDS_OF(SkillButton, Behaviour)
  TD_FIELD(button) TD_FIELD(sunTower) TD_FIELD(ispoint) TD_METHOD(ChangeSkill)
TD_FIELDS_END

}  // namespace td
