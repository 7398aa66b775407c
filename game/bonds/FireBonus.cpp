/*
 * All seekers are created once at start and afterwards only switched on or off, so a level change
 * creates and destroys nothing.
 */
#include "game/bonds/FireBonus.h"

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {
constexpr size_t kSeekers = 5;
}  // namespace

void FireBonus::Start() {
  if (Bond* b = FindBond(*this, bonds::Fire)) FireBond = b;
  if (Fires.size() < kSeekers) Fires.resize(kSeekers);
  for (size_t k = 0; k < kSeekers; ++k)
    if (Firespreferb) Fires[k] = Instantiate(*Firespreferb, {100, 100, 100}, 0);
  // The seekers must exist before this starts, since the first pass already sets which are active.
  StartRoutine(CheckBondlevel());
}

Routine FireBonus::CheckBondlevel() {
  for (;;) {
    // Without its bond entry the bond counts as inactive: no seeker is loose for free.
    ApplyLevel(FireBond ? FireBond->level : 0);
    co_await Wait(0.5);
  }
}

void FireBonus::ApplyLevel(int level) {
  static constexpr size_t kLoose[] = {0, 1, 2, 3, 5};
  // A level outside the table leaves the seekers as they are. Level 2 switches on the first two
  // and switches off the rest.
  if (level < 0 || level > 4) return;
  size_t loose = kLoose[level];
  for (size_t k = 0; k < Fires.size(); ++k)
    if (Fires[k]) Fires[k]->SetActive(k < loose);
}

TD_FIELDS_OF(FireBonus, Behaviour)
  TD_FIELD(FireBond) TD_FIELD(Fires) TD_FIELD(Firespreferb)
TD_FIELDS_END

}  // namespace td
