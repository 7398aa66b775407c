#include "game/effects/AddbufftoEnemy.h"

#include "engine/core/reflect_define.h"
#include "game/effects/BuffUI.h"
#include "game/match/SceneNames.h"

namespace td {

EnemyDebuff* AttachDebuff(const EnemyDebuff& kind, Object& target, const Object* iconTemplate, Object* canvas,
                          const Vec3& iconPosition) {
  EnemyDebuff* effect = kind.AttachFreshTo(target);
  if (!effect || !iconTemplate) return effect;
  if (!canvas) canvas = FindObject(names::WorldspaceCanvas);
  Object* icon = Instantiate(*iconTemplate, iconPosition, 0, canvas);
  if (!icon) return effect;
  // The row is laid out for the icons already there; the new one joins on its first frame.
  if (EnemyDefault* d = target.GetComponent<EnemyDefault>()) d->setposition();
  BuffUI* ui = icon->GetComponent<BuffUI>();
  if (!ui) ui = icon->AddComponent<BuffUI>();  // an icon must still go away with its effect
  ui->target = &target;
  ui->Debuff = effect;
  return effect;
}

void AddbufftoEnemy::Start() {
  if (!WorldspaceCanvas) WorldspaceCanvas = FindObject(names::WorldspaceCanvas);
}

void AddbufftoEnemy::Addbuff(Object* target) {
  if (!target) return;
  if (!WorldspaceCanvas) WorldspaceCanvas = FindObject(names::WorldspaceCanvas);  // hit before its first frame
  for (size_t k = 0; k < specialBuffs.size(); ++k) {
    Object* item = specialBuffs[k].get();
    SpecialBuff* special = item ? item->GetComponent<SpecialBuff>() : nullptr;
    if (!special) continue;
    addspecialBuff = special;
    if (!special->DeBuff) continue;
    AttachDebuff(*special->DeBuff, *target, special->DeBuffUIpreferb.get(), WorldspaceCanvas.get(), uiposition);
  }
}

TD_FIELDS_OF(AddbufftoEnemy, Behaviour)
  TD_FIELD(specialBuffs) TD_FIELD(addspecialBuff) TD_FIELD(WorldspaceCanvas) TD_FIELD(uiposition)
  TD_FIELD(towerDefault)
TD_FIELDS_END

}  // namespace td
