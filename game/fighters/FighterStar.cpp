/*
 * Copies the fighter's position and the tower's star count onto the badge every frame, so a moved
 * fighter or an upgraded tower needs no notice.
 */
#include "game/fighters/FighterStar.h"

#include "engine/core/reflect_define.h"

namespace td {

void FighterStar::Start() {
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
}

void FighterStar::Update() {
  if (!target) return;
  object().SetPosition(target->position() + Vec3{0, kAbove, 0});
  if (!spriteRenderer || !towerDefault) return;
  // Three stars pick newSprite[2]; a count outside the list keeps the last sprite.
  const int k = towerDefault->Star - 1;
  if (k >= 0 && k < static_cast<int>(newSprite.size())) spriteRenderer->sprite = newSprite[k];
}

TD_FIELDS_OF(FighterStar, Behaviour)
  TD_FIELD(spriteRenderer) TD_FIELD(newSprite) TD_FIELD(towerDefault) TD_FIELD(target)
TD_FIELDS_END

}  // namespace td
