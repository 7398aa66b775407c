#pragma once
// A collider's shape placed in the world for one physics step or one query: a circle or a rotated
// box on the ground plane, with its bounding box for the grid.
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace td {

struct WorldShape {
  enum class Kind : uint8_t { Circle, Box };
  Kind kind = Kind::Circle;
  float cx = 0, cy = 0;  // centre
  float z = 0;           // world depth of the owning object, for picking the topmost shape
  float radius = 0;      // circle
  float hx = 0, hy = 0;  // box half extents along its own axes
  float cos = 1, sin = 0;  // box rotation
  float minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounds

  static WorldShape Circle(float cx, float cy, float z, float radius) {
    WorldShape s;
    s.kind = Kind::Circle;
    s.cx = cx;
    s.cy = cy;
    s.z = z;
    s.radius = std::fabs(radius);
    s.minX = cx - s.radius;
    s.maxX = cx + s.radius;
    s.minY = cy - s.radius;
    s.maxY = cy + s.radius;
    return s;
  }
  static WorldShape Box(float cx, float cy, float z, float hx, float hy, float degrees);
};

// Touching counts as overlapping, so a point on the rim is inside and shapes that just meet pair.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
bool ShapeContains(const WorldShape& s, float x, float y);

inline bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

}  // namespace td
