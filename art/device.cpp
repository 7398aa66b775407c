// The developer's device input screen: its small entry button on the stage choice and the marker
// drawn under each finger.
#include <algorithm>
#include <cmath>

#include "art/painters.h"

namespace td::art {

namespace {

const Rgb kDeviceInk{0.93, 0.95, 0.97}, kDeviceSlate{0.22, 0.26, 0.34}, kDeviceCyan{0.35, 0.85, 1.0};

// A phone held upright with a finger ring on its screen, centred on (cx, cy), `h` tall.
void PhoneGlyph(cairo_t* cr, double cx, double cy, double h) {
  double w = h * 0.56;
  RoundRect(cr, cx - w / 2, cy - h / 2, w, h, w * 0.18);
  Line(cr, kDeviceInk, h * 0.07);
  cairo_rectangle(cr, cx - w * 0.34, cy - h * 0.36, w * 0.68, h * 0.64);
  Flat(cr, kDeviceInk, 0.18);
  CirclePath(cr, cx, cy + h * 0.41, h * 0.035);
  Flat(cr, kDeviceInk);
  CirclePath(cr, cx + w * 0.06, cy - h * 0.06, h * 0.13);
  Line(cr, kDeviceCyan, h * 0.05);
  CirclePath(cr, cx + w * 0.06, cy - h * 0.06, h * 0.045);
  Flat(cr, kDeviceCyan);
}

}  // namespace

// A quiet slate button: the phone glyph at its left, room for a short label at its right.
void PaintDeviceButton(cairo_t* cr, const Recipe& s) {
  double rr = std::min(s.w, s.h) * 0.3;
  SetOutline(0.04);
  RoundRect(cr, 0.04, 0.06, s.w - 0.08, s.h - 0.08, rr);
  Flat(cr, Darker(kDeviceSlate, 0.5));
  RoundRect(cr, 0.04, 0.02, s.w - 0.08, s.h - 0.12, rr);
  Shade(cr, kDeviceSlate, 0.92);
  RoundRect(cr, 0.14, 0.07, s.w - 0.28, (s.h - 0.12) * 0.36, rr * 0.7);
  Flat(cr, {1, 1, 1}, 0.12);
  PhoneGlyph(cr, s.h * 0.55, (s.h - 0.06) / 2, s.h * 0.62);
}

// Where a finger touches: a soft disc, a ring and a cross hair through its exact point. Drawn
// white, so the screen tints it by the finger's phase.
void PaintTouchMarker(cairo_t* cr, const Recipe& s) {
  double cx = s.w / 2, cy = s.h / 2, r = std::min(s.w, s.h) / 2;
  Glow(cr, cx, cy, r * 0.95, {1, 1, 1}, 0.35);
  CirclePath(cr, cx, cy, r * 0.62);
  Line(cr, {1, 1, 1}, r * 0.09);
  CirclePath(cr, cx, cy, r * 0.62);
  Flat(cr, {1, 1, 1}, 0.18);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    cairo_move_to(cr, cx + std::cos(a) * r * 0.22, cy + std::sin(a) * r * 0.22);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9);
  }
  Line(cr, {1, 1, 1}, r * 0.04, 0.9);
  CirclePath(cr, cx, cy, r * 0.06);
  Flat(cr, {1, 1, 1});
}

}  // namespace td::art
