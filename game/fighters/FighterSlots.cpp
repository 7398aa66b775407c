/*
 * Treats a tower's list of links as three fixed places, where the index decides the position and
 * an empty link means free. The functions keep no state of their own; the tower owns the list and
 * passes it in.
 */
#include "game/fighters/FighterSlots.h"

#include "game/fighters/StandardFighter.h"

namespace td::fighter_slots {

Vec3 Place(const Vec3& tower, int slot) {
  switch (slot) {
    // For a tower at (2, 3) the places are (2, 2.3), (1.5, 3.5) and (2.5, 3.5).
    case 0: return {tower.x, tower.y - 0.7f, tower.z};
    case 1: return {tower.x - 0.5f, tower.y + 0.5f, tower.z};
    default: return {tower.x + 0.5f, tower.y + 0.5f, tower.z};
  }
}

int AddToFirstEmptySlot(std::vector<Ref<Object>>& fighters, Object* fighter) {
  if (fighters.size() < kCount) fighters.resize(kCount);
  for (int k = 0; k < kCount; ++k)
    if (!fighters[k]) {
      fighters[k] = fighter;
      return k;
    }
  return -1;
}

bool HasEmptySlot(const std::vector<Ref<Object>>& fighters) {
  // The list is const here, so missing entries count as free instead of being added.
  for (int k = 0; k < kCount; ++k)
    if (k >= static_cast<int>(fighters.size()) || !fighters[k]) return true;
  return false;
}

StandardFighter* RoutineOf(const Ref<Object>& fighter) {
  return fighter ? fighter->GetComponent<StandardFighter>() : nullptr;
}

void Reanchor(const std::vector<Ref<Object>>& fighters, const Vec3& tower) {
  // Only the home changes; the fighter's own Update moves it there.
  for (int k = 0; k < kCount && k < static_cast<int>(fighters.size()); ++k)
    if (StandardFighter* f = RoutineOf(fighters[k])) f->startposition = Place(tower, k);
}

void DestroyAll(const std::vector<Ref<Object>>& fighters) {
  for (const Ref<Object>& f : fighters)
    if (f) Destroy(f.get());
}

}  // namespace td::fighter_slots
