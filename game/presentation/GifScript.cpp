#include "game/presentation/GifScript.h"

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

}  // namespace td
