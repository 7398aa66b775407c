#pragma once
// What the world shows: sprites and lines. Plain data the backends turn into pixels; no drawing
// code lives here.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace td {

class SpriteRenderer : public Behaviour {
 public:
  SpriteRef sprite;
  Color color;
  bool flipX = false;
  int sortingOrder = 0;

  TD_REFLECT(SpriteRenderer)
};

struct GradientKey {
  Color color;
  float time = 0;
  TD_REFLECT_RECORD(GradientKey)
};

struct AlphaKey {
  float alpha = 1;
  float time = 0;
  TD_REFLECT_RECORD(AlphaKey)
};

// A colour along a gradient at t in [0, 1]. With no keys at all the colour runs from `start` to
// `end`; once any key exists the keys rule (white where there are no colour keys, opaque where
// there are no alpha keys). Keys need not be sorted; before the first key and after the last
// one the nearest key holds.
Color EvaluateGradient(const std::vector<GradientKey>& colorKeys, const std::vector<AlphaKey>& alphaKeys,
                       const Color& start, const Color& end, float t);

// A beam or a link between two points (the first two positions are used).
class LineRenderer : public Behaviour {
 public:
  std::vector<Vec3> positions{Vec3{}, Vec3{}};
  bool useWorldSpace = true;  // otherwise positions are in this object's local space
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor, endColor;
  std::vector<GradientKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
  SpriteRef texture;
  int textureMode = 0;  // 0 stretched along the line, 1 tiled
  Vec2 textureScale{1, 1};
  Vec2 textureOffset;   // scrolled by beams to make them flow
  std::string material;  // a named blend / shader the backend knows, e.g. "additive"
  int sortingOrder = 0;

  Color Evaluate(float t) const { return EvaluateGradient(colorKeys, alphaKeys, startColor, endColor, t); }
  // Grows the list when i is past its end.
  void SetPosition(int i, const Vec3& v);
  Vec3 GetPosition(int i) const;
  // The two end points in world space.
  Vec3 WorldStart() const;
  Vec3 WorldEnd() const;

  TD_REFLECT(LineRenderer)
};

// Classic 2D gradient noise mapped to [0, 1]; the same inputs give the same value on every run.
float PerlinNoise(float x, float y);

}  // namespace td
