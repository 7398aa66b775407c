/*
 * Computes colours along a gradient, a line's end points in world space, and smooth
 * two-dimensional noise. EvaluateGradient samples colour and alpha keys separately through
 * SampleKeys, then joins the two. PerlinNoise depends only on its arguments and a fixed table, so
 * the same point gives the same value on each call.
 */
#include "engine/render/render.h"

#include <cmath>

#include "engine/core/reflect_define.h"

namespace td {

namespace {

// Linear interpolation between the keys that bracket t; `get` reads a key's value.
template <class Key, class V, class Get>
V SampleKeys(const std::vector<Key>& keys, float t, Get get) {
  // Keys may come in any order, but there must be at least one, which EvaluateGradient checks. On
  // equal times `below` takes the last key listed and `above` the first, so two keys at 0.5 make a
  // hard step: 0.5 itself returns the second.
  const Key* below = nullptr;
  const Key* above = nullptr;
  for (const Key& k : keys) {
    if (k.time <= t && (!below || k.time >= below->time)) below = &k;
    if (k.time >= t && (!above || k.time < above->time)) above = &k;
  }
  if (!below) return get(*above);
  // Past the last key its value holds. Equal times also end here, which keeps the division below
  // from dividing by zero. Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
  if (!above || above->time <= below->time) return get(*below);
  float f = (t - below->time) / (above->time - below->time);
  return V::Lerp(get(*below), get(*above), f);
}

// Gives a plain float the static Lerp that SampleKeys calls on its value type.
struct Scalar {
  float v;
  static Scalar Lerp(Scalar a, Scalar b, float t) { return {a.v + (b.v - a.v) * t}; }
};

}  // namespace

// Start and end count only while both key lists are empty. With alpha keys alone the colour is
// white; with colour keys alone alpha is 1, whatever alpha their colours carry.
Color EvaluateGradient(const std::vector<GradientKey>& colorKeys, const std::vector<AlphaKey>& alphaKeys,
                       const Color& start, const Color& end, float t) {
  t = Clamp(t, 0, 1);
  if (colorKeys.empty() && alphaKeys.empty()) return Color::Lerp(start, end, t);
  Color c{1, 1, 1, 1};
  if (!colorKeys.empty()) c = SampleKeys<GradientKey, Color>(colorKeys, t, [](const GradientKey& k) { return k.color; });
  c.a = alphaKeys.empty() ? 1.f : SampleKeys<AlphaKey, Scalar>(alphaKeys, t, [](const AlphaKey& k) { return Scalar{k.alpha}; }).v;
  return c;
}

// Grows the list to reach i: index 3 on an empty list makes four points, the first three default
// ones. A negative index is ignored.
void LineRenderer::SetPosition(int i, const Vec3& v) {
  if (i < 0) return;
  if (static_cast<size_t>(i) >= positions.size()) positions.resize(static_cast<size_t>(i) + 1);
  positions[static_cast<size_t>(i)] = v;
}

Vec3 LineRenderer::GetPosition(int i) const {
  // A missing point reads as a default Vec3, so WorldStart and WorldEnd need no size check.
  return i >= 0 && static_cast<size_t>(i) < positions.size() ? positions[static_cast<size_t>(i)] : Vec3{};
}

Vec3 LineRenderer::WorldStart() const {
  Vec3 p = GetPosition(0);
  return useWorldSpace ? p : object().TransformPoint(p);
}

Vec3 LineRenderer::WorldEnd() const {
  Vec3 p = GetPosition(1);
  return useWorldSpace ? p : object().TransformPoint(p);
}

namespace {

// The usual permutation of 0..255, repeated so lookups never wrap.
const unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask keeps corner sums inside the table: 255 + 255 + 1 = 511 reads entry 255.
int Perm(int i) { return kPerm[i & 255]; }
// Rises from 0 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Dot product with one of eight gradient directions picked by the hash.
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise(float x, float y) {
  float fx = std::floor(x), fy = std::floor(y);
  // Floor and mask carry the lattice through negative input: x = -0.5 lies in cell -1, stored as
  // 255, with xf = 0.5. The pattern repeats every 256 units.
  int xi = static_cast<int>(static_cast<long long>(fx) & 255);
  int yi = static_cast<int>(static_cast<long long>(fy) & 255);
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  // Hashes of the cell's corners, x side first, then y side. At xi = 255 the next column wraps to
  // 0 inside Perm, so the repeats meet without a seam.
  int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
  int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
  float x1 = Lerp(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = Lerp(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  // The raw value lies in [-1, 1]; shift it to [0, 1] as the effects expect.
  return Clamp((Lerp(x1, x2, v) + 1) * 0.5f, 0, 1);
}

TD_FIELDS_OF(SpriteRenderer, Behaviour)
  TD_FIELD(sprite) TD_FIELD(color) TD_FIELD(flipX) TD_FIELD(sortingOrder)
TD_FIELDS_END

TD_RECORD_OF(GradientKey)
  TD_FIELD(color) TD_FIELD(time)
TD_FIELDS_END

TD_RECORD_OF(AlphaKey)
  TD_FIELD(alpha) TD_FIELD(time)
TD_FIELDS_END

TD_FIELDS_OF(LineRenderer, Behaviour)
  TD_FIELD(positions) TD_FIELD(useWorldSpace) TD_FIELD(startWidth) TD_FIELD(endWidth)
  TD_FIELD(startColor) TD_FIELD(endColor) TD_FIELD(colorKeys) TD_FIELD(alphaKeys) TD_FIELD(texture)
  TD_FIELD(textureMode) TD_FIELD(textureScale) TD_FIELD(textureOffset) TD_FIELD(material)
  TD_FIELD(sortingOrder)
TD_FIELDS_END

}  // namespace td
