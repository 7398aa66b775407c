/*
 * Shows the frames in order and then destroys the object. The last frame gets its wait too, so
 * four frames at a Latetime of 0.1 last 0.4; an empty list goes without any wait.
 */
#include "game/presentation/GifScript.h"

#include "engine/core/reflect_define.h"

namespace td {

void GifScript::Start() {
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  StartRoutine(Play());
}

Routine GifScript::Play() {
  for (size_t k = 0; k < newSprite.size(); ++k) {
    if (spriteRenderer) spriteRenderer->sprite = newSprite[k];
    co_await Wait(Latetime);
  }
  Destroy(&object());
}

void Destroyself::Start() { Destroy(&object(), 0.13); }

TD_FIELDS_OF(GifScript, Behaviour)
  TD_FIELD(spriteRenderer) TD_FIELD(newSprite) TD_FIELD(Latetime)
TD_FIELDS_END

TD_FIELDS_OF(Destroyself, Behaviour)
TD_FIELDS_END

}  // namespace td
