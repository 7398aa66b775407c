/*
 * Animates a unit from statuses, indexed by statusnum: 0 walking, 1 attacking, 2 the skill.
 * Changesprite loops for the unit's whole life, while Skillsprite stops it, plays the skill once
 * and starts a new loop. Both write i and the sprite, so they must not run together. Other code
 * follows the animation through the flags: canattack and canskillfire are raised on the firing
 * frame, and isattackFiring is cleared when an attack cycle ends.
 */
#include "game/presentation/GifScriptNoDestroy.h"

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/match/SceneNames.h"
#include "game/presentation/UnitRecord.h"

namespace td {

void GifScriptNoDestroy::Start() {
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  if (!gamedata) gamedata = engine().assets().Get<GameData>(names::GameData);
  statusnum = 0;
  changesprite = StartRoutine(Changesprite());
  spriteCoroutine = changesprite;
}

Routine GifScriptNoDestroy::ShowFrame(int k) {
  if (statusnum < 0 || statusnum >= static_cast<int>(statuses.size())) {
    // This wait also keeps Changesprite from spinning: an invalid state has no frames, so its loop
    // comes here each time round.
    co_await NextFrame();  // no such state: nothing to show, try again next frame
    co_return;
  }
  const status& s = statuses[statusnum];
  if (k >= 0 && k < static_cast<int>(s.newSprite.size()) && spriteRenderer) spriteRenderer->sprite = s.newSprite[k];
  // Raised as the frame appears, before its wait: with firetime 3 that is the fourth frame.
  // Nothing here lowers it again.
  if (statusnum == 1 && i == firetime) canattack = true;
  co_await Wait(s.Latetime);
}

Routine GifScriptNoDestroy::Changesprite() {
  while (true) {
    if (Frozen()) co_await While([this] { return Frozen(); });
    int n = (statusnum >= 0 && statusnum < static_cast<int>(statuses.size()))
                ? static_cast<int>(statuses[statusnum].newSprite.size())
                : 0;
    if (i < n) {
      co_await ShowFrame(i);
    } else if (!isLongattack) {
      // Melee: the last frame stays up during the pause, then the cycle starts over.
      float pause = (statusnum >= 0 && statusnum < static_cast<int>(statuses.size())) ? statuses[statusnum].MainLatetime : 0.f;
      isattackFiring = false;
      i = 0;
      if (pause > 0) co_await Wait(pause);
      co_await ShowFrame(0);
    } else {
      // Long range: a shot cycle ends in walking; a held unit waits for its next shot.
      isattackFiring = false;
      statusnum = 0;
      if (Held()) co_await Until([this] { return statusnum == 1 || !Held(); });
      i = 0;
      co_await ShowFrame(0);
    }
    // Frame 0 was just shown on a restart, so an unchanged state goes on with frame 1. If the
    // state differs from the one last noted, i returns to 0 and the new animation starts at its
    // beginning.
    if (statusnum == temstatusnum) ++i;
    else i = 0;
    temstatusnum = statusnum;
  }
}

Routine GifScriptNoDestroy::Skillsprite() {
  // Lets a running attack cycle finish; Changesprite clears the flag, so it must not be stopped
  // before this wait.
  if (isattackFiring) co_await While([this] { return isattackFiring; });
  isskillFiring = true;
  statusnum = 2;
  // After an earlier skill the running loop is only in spriteCoroutine, as changesprite still
  // holds the one from Start.
  StopRoutine(spriteCoroutine);
  StopRoutine(changesprite);
  for (i = 0; statuses.size() > 2 && i < static_cast<int>(statuses[2].newSprite.size()); ++i) {
    if (Frozen()) co_await While([this] { return Frozen(); });
    // The list may have changed during the frozen wait, so the index is checked again before use.
    if (statuses.size() <= 2 || i >= static_cast<int>(statuses[2].newSprite.size())) break;
    if (spriteRenderer) spriteRenderer->sprite = statuses[2].newSprite[i];
    if (i == firetime) canskillfire = true;
    co_await Wait(statuses[2].Latetime);
  }
  i = 0;
  isskillFiring = false;
  // An attack may have been flagged while the skill played; it then starts straight away instead
  // of walking. The new loop comes last so that it reads the settled state.
  statusnum = isattackFiring ? 1 : 0;
  spriteCoroutine = StartRoutine(Changesprite());
}

// A unit without a UnitRecord counts as not held, so its long-range cycle goes on without waiting.
bool GifScriptNoDestroy::Held() const {
  const UnitRecord* unit = GetComponent<UnitRecord>();
  return unit && unit->HeldInPlace();
}

TD_RECORD_OF(GifScriptNoDestroy::status)
  TD_FIELD(newSprite) TD_FIELD(Latetime) TD_FIELD(MainLatetime)
TD_FIELDS_END

TD_FIELDS_OF(GifScriptNoDestroy, Behaviour)
  TD_FIELD(spriteRenderer) TD_FIELD(statusnum) TD_FIELD(temstatusnum) TD_FIELD(canattack)
  TD_FIELD(gamedata) TD_FIELD(statuses) TD_FIELD(isLongattack) TD_FIELD(i) TD_FIELD(isskillFiring)
  TD_FIELD(isattackFiring) TD_FIELD(canskillfire) TD_FIELD(firetime)
TD_FIELDS_END

}  // namespace td
