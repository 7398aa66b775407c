#pragma once
// Fits the 1920 x 1080 reference screen (origin bottom-left, y up) into a window of any size and
// pixel density, keeping 16:9 with bars on the long side.
#include <algorithm>

#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace td::sdl {

struct Letterbox {
  // The 16:9 area in drawable (device) pixels, top-left origin as SDL draws.
  float x = 0, y = 0, width = kScreenWidth, height = kScreenHeight;
  float scale = 1;  // device pixels per reference pixel

  static Letterbox Fit(int drawableW, int drawableH) {
    Letterbox b;
    b.scale = std::min(drawableW / kScreenWidth, drawableH / kScreenHeight);
    if (b.scale <= 0) b.scale = 1;
    b.width = kScreenWidth * b.scale;
    b.height = kScreenHeight * b.scale;
    b.x = (drawableW - b.width) / 2;
    b.y = (drawableH - b.height) / 2;
    return b;
  }

  // Reference point -> device pixel (y flips: the reference screen grows upward).
  Vec2 ToDevice(Vec2 ref) const { return {x + ref.x * scale, y + (kScreenHeight - ref.y) * scale}; }
  // Device pixel -> reference point; points in the bars land outside 0..1920 x 0..1080.
  Vec2 ToReference(Vec2 device) const {
    return {(device.x - x) / scale, kScreenHeight - (device.y - y) / scale};
  }
};

}  // namespace td::sdl
