#pragma once
// Small helpers shared by everything that puts a piece on a cell or asks whether a tower stands
// on one.
#include <cmath>

#include "engine/core/engine.h"

namespace td {

// The first free bench cell, re-tagged taken at once so that a second purchase or merge in the
// same frame picks another one. Null when the bench is full.
Object* TakeFreeBenchCell();

// Whether two points are at most `reach` apart in x and in y (a drop landing on a cell).
inline bool WithinReach(const Vec3& a, const Vec3& b, float reach) {
  return std::fabs(a.x - b.x) <= reach && std::fabs(a.y - b.y) <= reach;
}

}  // namespace td
