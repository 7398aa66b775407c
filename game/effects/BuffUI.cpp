/*
 * An icon enters its enemy's row once, then checks every frame whether its effect and enemy still
 * exist, and leaves the row before destroying itself.
 */
#include "game/effects/BuffUI.h"

#include <algorithm>

#include "engine/core/reflect_define.h"

namespace td {

void BuffUI::Start() {
  if (target && !enemyDefault) enemyDefault = target->GetComponent<EnemyDefault>();
  // The newest icon stands at the front of the row.
  if (enemyDefault) enemyDefault->BuffUI.insert(enemyDefault->BuffUI.begin(), objectRef());
}

void BuffUI::Update() {
  if (Debuff && target) return;
  if (enemyDefault) {
    Object* self = &object();
    std::erase_if(enemyDefault->BuffUI, [self](const Ref<Object>& icon) { return icon.get() == self; });
    // The layout runs after the erase, so the remaining icons close the gap.
    enemyDefault->setposition();
  }
  Destroy(&object());
}

TD_FIELDS_OF(BuffUI, Behaviour)
  TD_FIELD(target) TD_FIELD(uiposition) TD_FIELD(Debuff) TD_FIELD(enemyDefault)
TD_FIELDS_END

}  // namespace td
