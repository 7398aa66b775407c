/*
 * Places rotated boxes in the world and decides whether two shapes overlap or a shape contains a
 * point. ShapesOverlap picks the test from the two kinds; the circle-box test and ShapeContains
 * share one point-to-box distance. These tests read centre, size and rotation but not the bounds,
 * so a caller can compare bounds first as a cheap filter.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace td {

WorldShape WorldShape::Box(float cx, float cy, float z, float hx, float hy, float degrees) {
  WorldShape s;
  s.kind = Kind::Box;
  s.cx = cx;
  s.cy = cy;
  s.z = z;
  s.hx = std::fabs(hx);
  s.hy = std::fabs(hy);
  s.cos = std::cos(degrees * kDegToRad);
  s.sin = std::sin(degrees * kDegToRad);
  // Adds what both half extents reach along each world axis: hx 2 and hy 1 turned by 90 degrees
  // give ex about 1 and ey about 2.
  float ex = std::fabs(s.cos) * s.hx + std::fabs(s.sin) * s.hy;
  float ey = std::fabs(s.sin) * s.hx + std::fabs(s.cos) * s.hy;
  s.minX = cx - ex;
  s.maxX = cx + ex;
  s.minY = cy - ey;
  s.maxY = cy + ey;
  return s;
}

namespace {

// Squared distance from a point to a box (0 inside).
float BoxDistanceSq(const WorldShape& b, float x, float y) {
  float dx = x - b.cx, dy = y - b.cy;
  float lx = dx * b.cos + dy * b.sin;  // into the box's own axes
  float ly = -dx * b.sin + dy * b.cos;
  // Clamping drops an axis on which the point is within the box: half extents 2 and 1 with local
  // point (5, -1) give 3 and 0, so 9.
  float ox = std::max(std::fabs(lx) - b.hx, 0.f);
  float oy = std::max(std::fabs(ly) - b.hy, 0.f);
  return ox * ox + oy * oy;
}

bool CircleCircle(const WorldShape& a, const WorldShape& b) {
  float dx = a.cx - b.cx, dy = a.cy - b.cy, r = a.radius + b.radius;
  return dx * dx + dy * dy <= r * r;
}

bool CircleBox(const WorldShape& c, const WorldShape& b) {
  return BoxDistanceSq(b, c.cx, c.cy) <= c.radius * c.radius;
}

// Half the length of a box's shadow on a unit axis.
float Reach(const WorldShape& b, float axX, float axY) {
  return b.hx * std::fabs(b.cos * axX + b.sin * axY) + b.hy * std::fabs(-b.sin * axX + b.cos * axY);
}

// Separating axes: the two edge normals of each box.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  float dx = b.cx - a.cx, dy = b.cy - a.cy;
  // Opposite edges share a normal, so two axes per box are enough. They have unit length, which
  // lets distance and reach be compared directly.
  const float axes[4][2] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
  for (const auto& ax : axes) {
    float d = std::fabs(dx * ax[0] + dy * ax[1]);
    if (d > Reach(a, ax[0], ax[1]) + Reach(b, ax[0], ax[1])) return false;
  }
  return true;
}

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Circle && b.kind == K::Circle) return CircleCircle(a, b);
  if (a.kind == K::Circle) return CircleBox(a, b);
  if (b.kind == K::Circle) return CircleBox(b, a);
  return BoxBox(a, b);
}

bool ShapeContains(const WorldShape& s, float x, float y) {
  if (s.kind == WorldShape::Kind::Circle) {
    float dx = x - s.cx, dy = y - s.cy;
    return dx * dx + dy * dy <= s.radius * s.radius;
  }
  return BoxDistanceSq(s, x, y) <= 0.f;
}

}  // namespace td
