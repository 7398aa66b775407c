#pragma once
// One frame as plain items in draw order, for any backend: world sprites and lines (by
// sortingOrder, then farther z first, then creation order), then world-space canvases, then
// screen-space canvases by sortingOrder, each canvas in hierarchy order.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace td {

class Scene;

struct DrawItem {
  enum class Kind { Sprite, Line, UiImage, UiText };
  Kind kind = Kind::Sprite;
  Handle object;  // the object drawn, for tools and debugging
  int sortingOrder = 0;
  std::string sprite;  // sprite name; for a line its texture
  Color color;         // with alpha
  bool flipX = false;

  // World sprites.
  Vec3 position;
  float rotation = 0;  // degrees about z; UI items carry their rotation too
  Vec3 scale{1, 1, 1};

  // Lines, in world space.
  Vec3 start, end;
  float startWidth = 0, endWidth = 0;
  Color startColor, endColor;
  std::vector<GradientKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
  int textureMode = 0;
  Vec2 textureScale{1, 1};
  Vec2 textureOffset;
  std::string material;

  // UI, on the reference screen.
  Rect rect;
  float fillAmount = 1;
  bool preserveAspect = false;  // draw the picture at its own shape, centred in the rect
  bool worldCanvas = false;
  std::string text;
  float fontSize = 0;  // in screen pixels
  int alignment = 0;

  // The line's colour at t in [0, 1], the same rule as LineRenderer::Evaluate.
  Color LineColor(float t) const { return EvaluateGradient(colorKeys, alphaKeys, startColor, endColor, t); }
};

struct DrawList {
  Color background;
  Vec3 cameraCenter;
  float orthographicSize = 6.75f;
  std::vector<DrawItem> items;
};

// Only active objects and enabled components are drawn.
DrawList BuildDrawList(Scene& scene);

}  // namespace td
