#pragma once
// The three places around a summoning tower where its fighters live: below it, up left and up
// right. The tower keeps one link per place; a place whose fighter is gone is free again.
#include <vector>

#include "engine/core/engine.h"

namespace td {

class StandardFighter;

namespace fighter_slots {

inline constexpr int kCount = 3;

// Where place `slot` (0 to 2) lies around a tower standing at `tower`.
Vec3 Place(const Vec3& tower, int slot);
// Puts `fighter` into the first free place among 0 to 2 and returns it; -1 when all three hold a
// live fighter (a list shorter than three has the missing places free).
int AddToFirstEmptySlot(std::vector<Ref<Object>>& fighters, Object* fighter);
// Whether a place among 0 to 2 is free.
bool HasEmptySlot(const std::vector<Ref<Object>>& fighters);
// The routine of the fighter in a place, or null.
StandardFighter* RoutineOf(const Ref<Object>& fighter);
// Every live fighter's home follows its place around the tower's current position.
void Reanchor(const std::vector<Ref<Object>>& fighters, const Vec3& tower);
// Removes every fighter the tower holds.
void DestroyAll(const std::vector<Ref<Object>>& fighters);

}  // namespace fighter_slots
}  // namespace td
