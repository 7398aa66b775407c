#pragma once
// The enemies a blast, a burst or a ring reaches.
#include <vector>

#include "engine/core/engine.h"

namespace td {

// Every living enemy with a shape within `radius` of `centre` (2D), each once however many shapes
// it has, in the order of its shapes.
std::vector<Object*> EnemiesAround(const Vec3& centre, float radius);

}  // namespace td
