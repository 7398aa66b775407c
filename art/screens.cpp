// Effects, icons, the map and the user interface.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "art/painters.h"

namespace td::art {

namespace {

const Rgb kDark{0.12, 0.13, 0.18}, kWhite{0.97, 0.97, 0.95}, kGold{1.0, 0.78, 0.22};

// Maps the icon's unit box onto a square of side `size` centred on (cx, cy). The outline is set in
// icon units, so it scales too: at size 0.5 the edge is 0.02 wide. The width is not part of the
// cairo state, so cairo_restore does not bring the caller's value back; a caller that needs its
// own width afterwards sets it again.
void Symbol(cairo_t* cr, IconFn icon, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  SetOutline(0.04);
  icon(cr);
  cairo_restore(cr);
}

// A small deterministic hash for noise and scattered details.
double Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // Keeps the low 24 bits, giving 0 to 1 with both ends possible. The same input gives the same
  // value, so scattered details stay put each time a picture is drawn.
  return (x & 0xffffff) / double(0xffffff);
}

// Value noise that wraps every `period` lattice steps in x, so a beam texture tiles.
double Noise(double x, double y, int period) {
  // floor, not a plain cast, so that negative coordinates also get a fraction between 0 and 1.
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  double fx = x - xi, fy = y - yi;
  auto at = [&](int i, int j) {
    // The second modulo brings negative steps into range: with period 8, step 8 becomes 0 and step
    // -1 becomes 7. Rows are not wrapped.
    int w = ((i % period) + period) % period;
    return Hash(static_cast<uint32_t>(w * 7919 + j * 104729 + 17));
  };
  // Smoothstep weights: 0.25 becomes about 0.16 and 0.5 stays 0.5. They level off at the lattice
  // points, which hides the grid. The result is a blend of four hashes, so it stays within 0 to 1.
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
  double b = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
  return a + (b - a) * sy;
}

void Speaker(cairo_t* cr) {
  PolyPath(cr, {-0.36, -0.12, -0.18, -0.12, 0.04, -0.32, 0.04, 0.32, -0.18, 0.12, -0.36, 0.12});
  Shade(cr, kWhite);
}

void IconPause(cairo_t* cr) {
  RoundRect(cr, -0.22, -0.28, 0.15, 0.56, 0.04);
  Shade(cr, kWhite);
  RoundRect(cr, 0.07, -0.28, 0.15, 0.56, 0.04);
  Shade(cr, kWhite);
}

void IconPlay(cairo_t* cr) {
  PolyPath(cr, {-0.18, -0.3, 0.3, 0, -0.18, 0.3});
  Shade(cr, kWhite);
}

void IconSoundOn(cairo_t* cr) {
  Speaker(cr);
  for (int i = 1; i <= 2; ++i) {
    // Two waves of radius 0.18 and 0.32, opening to the right. Line clears the path after each, so
    // no segment joins one arc to the next.
    cairo_arc(cr, 0.02, 0, 0.14 * i + 0.04, -0.8, 0.8);
    Line(cr, kWhite, 0.06);
  }
}

void IconSoundOff(cairo_t* cr) {
  Speaker(cr);
  cairo_move_to(cr, 0.14, -0.14);
  cairo_line_to(cr, 0.38, 0.14);
  cairo_move_to(cr, 0.38, -0.14);
  cairo_line_to(cr, 0.14, 0.14);
  Line(cr, {0.95, 0.35, 0.3}, 0.07);
}

void IconShop(cairo_t* cr) {
  // With y pointing down, pi to 2 pi is the upper half circle. The handle comes first so that the
  // bag covers its ends.
  cairo_arc(cr, 0, -0.12, 0.14, M_PI, 2 * M_PI);
  Line(cr, kWhite, 0.05);
  PolyPath(cr, {-0.3, -0.12, 0.3, -0.12, 0.26, 0.34, -0.26, 0.34});
  Shade(cr, kGold);
  CirclePath(cr, 0, 0.1, 0.07);
  Flat(cr, {0.8, 0.55, 0.1});
}

void IconTower(cairo_t* cr) {
  PolyPath(cr, {-0.24, 0.4, -0.18, -0.16, 0.18, -0.16, 0.24, 0.4});
  Shade(cr, {0.6, 0.65, 0.75});
  PolyPath(cr, {-0.28, -0.16, -0.28, -0.38, -0.16, -0.38, -0.16, -0.28, -0.06, -0.28, -0.06, -0.38, 0.06, -0.38,
                0.06, -0.28, 0.16, -0.28, 0.16, -0.38, 0.28, -0.38, 0.28, -0.16});
  Shade(cr, {0.6, 0.65, 0.75});
  // The radius is half the width, so the door gets a fully round top.
  RoundRect(cr, -0.07, 0.1, 0.14, 0.3, 0.07);
  Flat(cr, kDark);
}

void IconRefresh(cairo_t* cr) {
  // Leaves a gap of 0.8 radians on the right; the arrowhead below sits on the arc's upper end.
  cairo_arc(cr, 0, 0, 0.28, 0.4, 2 * M_PI - 0.4);
  Line(cr, kWhite, 0.08);
  PolyPath(cr, {0.14, -0.3, 0.36, -0.3, 0.3, -0.06});
  Shade(cr, kWhite);
}

void IconLevelUp(cairo_t* cr) {
  PolyPath(cr, {0, -0.4, 0.32, -0.02, 0.12, -0.02, 0.12, 0.36, -0.12, 0.36, -0.12, -0.02, -0.32, -0.02});
  Shade(cr, {0.4, 0.9, 0.45});
}

void IconClose(cairo_t* cr) {
  cairo_move_to(cr, -0.24, -0.24);
  cairo_line_to(cr, 0.24, 0.24);
  cairo_move_to(cr, 0.24, -0.24);
  cairo_line_to(cr, -0.24, 0.24);
  Line(cr, kWhite, 0.1);
}

void IconStar(cairo_t* cr) {
  StarPath(cr, 0, 0.02, 0.42, 0.18, 5);
  Shade(cr, kGold);
}

struct HudIcon {
  IconFn draw;
  bool button;  // drawn on a round button face
};
// Recipe.kind indexes this table, so the order is a contract with whoever fills in the recipes: 2
// is pause, 4 sound off, 5 sound on. New icons belong at the end.
const HudIcon kHud[] = {
    {Emblem(EmblemId::Coin), false}, {Emblem(EmblemId::Heart), false}, {IconPause, true},   {IconShop, true},
    {IconSoundOff, true},            {IconSoundOn, true},              {IconTower, false},  {IconPlay, true},
    {Emblem(EmblemId::Chevrons), true}, {IconRefresh, true},           {IconLevelUp, true}, {IconClose, true},
    {IconStar, false},
};

}  // namespace

namespace {
// A teardrop flame whose tip leans by `sway` (in radii) and reaches `height` radii above centre.
void FlamePath(cairo_t* cr, double cx, double cy, double r, double sway, double height, double width) {
  double baseY = cy + r * 0.7, tipX = cx + sway * r, tipY = cy - height * r;
  // Drops any pending path, unlike the shared path helpers, so each flame is filled alone.
  cairo_new_path(cr);
  cairo_move_to(cr, tipX, tipY);
  // Three curves: down the right side, across the rounded base, and back up the left side as a
  // mirror image. Sway moves the tip alone, so the base stays in place. The bottom curve dips to
  // about 0.83 radii below the centre.
  cairo_curve_to(cr, cx + width * r * 0.2, cy - r * 0.2, cx + width * r, cy + r * 0.1, cx + width * r * 0.75, baseY - r * 0.1);
  cairo_curve_to(cr, cx + width * r * 0.45, baseY + r * 0.2, cx - width * r * 0.45, baseY + r * 0.2, cx - width * r * 0.75,
                 baseY - r * 0.1);
  cairo_curve_to(cr, cx - width * r, cy + r * 0.1, cx - width * r * 0.2, cy - r * 0.2, tipX, tipY);
  cairo_close_path(cr);
}
}  // namespace

void PaintFlame(cairo_t* cr, const Recipe& s) {
  double w = s.w, h = s.h, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  // One flicker cycle over the frames: the tip sways and the flame breathes.
  double t = 2 * M_PI * s.frame / std::max(1, s.frames);
  // Both waves close over a full cycle, so the last frame leads back into frame 0. The height
  // moves between 0.75 and 0.95, twice per sway. With 8 frames, frame 2 has t at pi / 2, hence the
  // full sway of 0.18 and a height of about 0.79.
  double sway = 0.18 * std::sin(t), height = 0.85 + 0.1 * std::sin(2 * t + 0.7);
  SetOutline(r * 0.03);
  Glow(cr, cx, cy + r * 0.2, r, {1.0, 0.45, 0.1}, 0.55);
  // Painted from the back: red, orange, then a pale core. Each layer is smaller and sits lower,
  // and its sway factor is larger to make up for the smaller radius: 1.3 * 0.75 moves the middle
  // tip almost as far as the outer one.
  FlamePath(cr, cx, cy, r, sway, height, 0.62);
  Flat(cr, {0.92, 0.3, 0.08}, 0.95);
  FlamePath(cr, cx, cy + r * 0.18, r * 0.75, sway * 1.3, height * 0.8, 0.55);
  Flat(cr, {1.0, 0.66, 0.12});
  FlamePath(cr, cx, cy + r * 0.36, r * 0.45, sway * 1.6, height * 0.7, 0.5);
  Flat(cr, {1.0, 0.93, 0.55});
}

void PaintEffect(cairo_t* cr, const Recipe& s) {
  // Sizes below are fractions of r, half the shorter side, which keeps the shapes round and inside
  // a picture that is not square.
  double w = s.w, h = s.h, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  SetOutline(r * 0.04);
  switch (static_cast<EffectLook::Kind>(s.kind)) {
    case EffectLook::Crit:
      Glow(cr, cx, cy, r, {1.0, 0.5, 0.2}, 0.7);
      StarPath(cr, cx, cy, r * 0.9, r * 0.42, 10);
      Shade(cr, s.color);
      // Tips of a 10-point star are about 0.63 radians apart, so a turn of 0.3 puts the inner tips
      // roughly between the outer ones.
      StarPath(cr, cx, cy, r * 0.5, r * 0.25, 10, 0.3);
      Flat(cr, {1.0, 0.92, 0.5});
      RoundRect(cr, cx - r * 0.07, cy - r * 0.36, r * 0.14, r * 0.42, r * 0.05);  // "!"
      Flat(cr, {0.75, 0.1, 0.05});
      CirclePath(cr, cx, cy + r * 0.22, r * 0.08);
      Flat(cr, {0.75, 0.1, 0.05});
      break;
    case EffectLook::Blast:
      Glow(cr, cx, cy, r, s.color, 0.9);
      StarPath(cr, cx, cy, r * 0.8, r * 0.5, 12);
      Flat(cr, s.color, 0.7);
      // Nine points against twelve, so the inner spikes don't line up with the outer ones.
      StarPath(cr, cx, cy, r * 0.55, r * 0.32, 9, 0.3);
      Flat(cr, Lighter(s.color, 0.6), 0.9);
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.2;
        // The sparks end at 0.85 + 0.06 = 0.91 of the radius, inside the picture.
        CirclePath(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85, r * 0.06);
        Flat(cr, Lighter(s.color, 0.4), 0.8);
      }
      break;
    case EffectLook::Ring:
      CirclePath(cr, cx, cy, r * 0.88);
      Line(cr, s.color, r * 0.12, 0.9);
      // Line has cleared the path, so the circle is built again for the white core. The wide
      // stroke reaches 0.88 + 0.06 = 0.94 of the radius and is not cut off.
      CirclePath(cr, cx, cy, r * 0.88);
      Line(cr, kWhite, r * 0.03, 0.8);
      break;
    case EffectLook::Field: {
      cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
      cairo_pattern_add_color_stop_rgba(g, 0, s.color.r, s.color.g, s.color.b, 0.15);
      cairo_pattern_add_color_stop_rgba(g, 0.85, s.color.r, s.color.g, s.color.b, 0.4);
      // Fades to nothing at the rim, so the disc has no hard edge outside the bright band at 85%
      // of the radius.
      cairo_pattern_add_color_stop_rgba(g, 1, s.color.r, s.color.g, s.color.b, 0.0);
      cairo_set_source(cr, g);
      CirclePath(cr, cx, cy, r);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      CirclePath(cr, cx, cy, r * 0.9);
      Line(cr, Lighter(s.color, 0.4), r * 0.02, 0.7);
      // Six dashes of an inner ring and a mark beside each: a field that turns is seen turning.
      for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        cairo_new_path(cr);
        // Each 60-degree step holds a 36-degree dash, and the mark at 45 degrees falls in the gap
        // that follows it.
        cairo_arc(cr, cx, cy, r * 0.72, a, a + M_PI / 5);
        Line(cr, Lighter(s.color, 0.5), r * 0.035, 0.55);
        CirclePath(cr, cx + std::cos(a + M_PI / 4) * r * 0.72, cy + std::sin(a + M_PI / 4) * r * 0.72, r * 0.03);
        Flat(cr, Lighter(s.color, 0.6), 0.6);
      }
      break;
    }
    case EffectLook::Burst:
      Glow(cr, cx, cy, r, s.color, 0.5);
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        Symbol(cr, Emblem(EmblemId::Note), cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, r * 0.32);
      }
      CirclePath(cr, cx, cy, r * 0.4);
      Line(cr, s.color, r * 0.06, 0.8);
      break;
    case EffectLook::Beam:
    case EffectLook::Laser: {
      // Bright along the middle, noisy towards the edges; tiles along the beam.
      int W = cairo_image_surface_get_width(cairo_get_target(cr));
      int H = cairo_image_surface_get_height(cairo_get_target(cr));
      cairo_surface_t* n = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
      uint8_t* px = cairo_image_surface_get_data(n);
      int stride = cairo_image_surface_get_stride(n);
      int period = 8;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          // u runs from 0 to 8 over the width, exactly one noise period, so the right edge
          // continues into the left one. v is taken at pixel centres, which keeps the beam
          // symmetrical about its middle.
          double u = x * double(period) / W, v = (y + 0.5) / H;
          double across = 1 - std::abs(v * 2 - 1);
          // The finer layer runs at twice the frequency, so it needs twice the period to wrap at
          // the same edge. The offset of 5 makes it read other lattice rows. The weights add up to
          // 1, so nz stays within 0 to 1.
          double nz = 0.6 * Noise(u, v * 3, period) + 0.4 * Noise(u * 2, v * 6 + 5, period * 2);
          // Halfway to the edge with nz at 0.5, a beam gets 0.5 * 1 - 0.25 = 0.25 and a laser 0.4,
          // so the laser is wider and denser. The clamp has to come before pow, which gives NaN
          // for a negative base with this exponent.
          double a = std::clamp(across * (0.5 + nz) - (s.kind == EffectLook::Laser ? 0.1 : 0.25), 0.0, 1.0);
          a = std::pow(a, 0.8);
          uint8_t A = static_cast<uint8_t>(a * 255);
          // Rows are stepped by the stride cairo reports, as it may be larger than W * 4.
          uint8_t* p = px + y * stride + x * 4;
          p[0] = p[1] = p[2] = A;  // white, premultiplied
          p[3] = A;
        }
      // cairo must be told about pixels written directly before it uses the surface as a source.
      cairo_surface_mark_dirty(n);
      cairo_save(cr);
      // The noise image is already in target pixels, so the world scale is dropped to copy it one
      // to one.
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, n, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(n);
      break;
    }
  }
}

// A bond row: its emblem on a family-coloured disc, then a dark band the bond's texts sit on.
void PaintBond(cairo_t* cr, const Recipe& s) {
  // star 0: the plain entry; star n > 0: the entry at bond level n - 1.
  const int level = s.star - 1;
  // Star 0 gives level -1 and full colour, star 1 gives level 0 and the greyed look, and star 3
  // gives level 2 with the rim and two pips.
  const bool lit = level != 0;
  const Rgb grey = Mix(s.color, {0.45, 0.45, 0.47}, 0.8);
  const Rgb color = lit ? s.color : grey;
  double h = s.h;
  SetOutline(0.02);
  // The bar starts at 0.3 h, under the disc drawn later, which hides its left end. Its right end
  // stops 0.02 h short of the picture's edge.
  RoundRect(cr, h * 0.3, h * 0.12, s.w - h * 0.32, h * 0.76, h * 0.3);
  Shade(cr, Darker(color, lit ? 0.55 : 0.7), lit ? 0.85 : 0.7);
  if (level > 0) {  // a thin gold rim marks an active bond
    // The same outline again, because Shade used up the first path.
    RoundRect(cr, h * 0.3, h * 0.12, s.w - h * 0.32, h * 0.76, h * 0.3);
    cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.9);
    cairo_set_line_width(cr, h * 0.05);
    cairo_stroke(cr);
  }
  CirclePath(cr, h / 2, h / 2, h * 0.45);
  Shade(cr, color);
  Symbol(cr, Emblem(static_cast<EmblemId>(s.kind)), h / 2, h / 2, h * 0.62);
  // One gold pip per level along the bottom of the bar.
  for (int i = 0; i < level; ++i) {
    // The first pip sits just right of the disc, whose edge is at 0.95 h; the next ones follow at
    // 1.25 h and 1.45 h.
    CirclePath(cr, h * 1.05 + i * h * 0.2, h * 0.8, h * 0.065);
    Shade(cr, kGold);
  }
}

void PaintBadge(cairo_t* cr, const Recipe& s) {
  double r = std::min(s.w, s.h) / 2;
  SetOutline(r * 0.08);
  if (s.star) {  // items: a gold-rimmed tile
    RoundRect(cr, r * 0.06, r * 0.06, r * 1.88, r * 1.88, r * 0.4);
    Shade(cr, kGold);
    // The inset leaves a gold rim 0.16 r wide around the darker face.
    RoundRect(cr, r * 0.22, r * 0.22, r * 1.56, r * 1.56, r * 0.3);
    Shade(cr, Darker(s.color, 0.35));
  } else {  // status effects: a round token
    CirclePath(cr, r, r, r * 0.94);
    Shade(cr, Darker(s.color, 0.3));
  }
  // Half the diagonal of a 1.3 r box is about 0.92 r, so the emblem's box also fits inside the
  // round token of 0.94 r.
  Symbol(cr, Emblem(static_cast<EmblemId>(s.kind)), r, r, r * 1.3);
}

void PaintIcon(cairo_t* cr, const Recipe& s) {
  // kind has to be 0 to 12, the positions in kHud.
  const HudIcon& icon = kHud[s.kind];
  double r = std::min(s.w, s.h) / 2;
  SetOutline(r * 0.06);
  if (icon.button) {
    CirclePath(cr, s.w / 2, s.h / 2, r * 0.94);
    Shade(cr, {0.22, 0.5, 0.85});
  }
  // On a button the icon is smaller so that the blue face shows around it; without one it nearly
  // fills the picture.
  Symbol(cr, icon.draw, s.w / 2, s.h / 2, r * (icon.button ? 1.5 : 1.9));
}

void PaintButton(cairo_t* cr, const Recipe& s) {
  double rr = std::min(s.w, s.h) * 0.3;
  SetOutline(0.04);
  // The lip ends 0.02 above the bottom edge and the face 0.10 above it, so a dark strip 0.08 high
  // stays visible. These are fixed world units, so the height must be well above 0.12.
  RoundRect(cr, 0.04, 0.06, s.w - 0.08, s.h - 0.08, rr);
  Flat(cr, Darker(s.color, 0.5));  // bottom lip
  RoundRect(cr, 0.04, 0.02, s.w - 0.08, s.h - 0.12, rr);
  Shade(cr, s.color);
  RoundRect(cr, 0.14, 0.07, s.w - 0.28, (s.h - 0.12) * 0.38, rr * 0.7);
  Flat(cr, kWhite, 0.22);
}

void PaintPanel(cairo_t* cr, const Recipe& s) {
  Rgb c = s.color;
  // A quarter of the shorter side, at most 0.4: a 2 by 1 panel gets 0.25, a 6 by 4 one 0.4.
  double rr = std::min(0.4, std::min(s.w, s.h) * 0.25);
  SetOutline(0.06);
  // The two screen-wide kinds return early, without rounded corners or a frame, so they fill their
  // picture to the edges. The others share the framed body below.
  switch (s.kind) {
    case 4: {  // shop: a translucent tray across the screen
      cairo_rectangle(cr, 0, 0, s.w, s.h);
      Flat(cr, c, 0.88);
      cairo_rectangle(cr, 0, 0, s.w, 0.08);
      Flat(cr, kGold, 0.9);
      return;
    }
    case 5: {  // top bar
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s.h);
      cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.95);
      cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.6);
      cairo_rectangle(cr, 0, 0, s.w, s.h);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      cairo_rectangle(cr, 0, s.h - 0.05, s.w, 0.05);
      Flat(cr, kGold, 0.7);
      return;
    }
    default: break;
  }
  RoundRect(cr, 0.05, 0.05, s.w - 0.1, s.h - 0.1, rr);
  Shade(cr, Lighter(c, 0.25));
  // The inner face covers the middle of the lighter one, which is left showing as a frame 0.15
  // wide.
  RoundRect(cr, 0.2, 0.2, s.w - 0.4, s.h - 0.4, rr * 0.7);
  Shade(cr, c, 0.96);
  if (s.kind == 1 || s.kind == 2) {  // win and lose: a ribbon with stars or a broken heart
    Rgb band = s.kind == 1 ? kGold : Rgb{0.6, 0.2, 0.2};
    RoundRect(cr, s.w * 0.2, -0.0, s.w * 0.6, 0.9, 0.2);
    Shade(cr, band);
    if (s.kind == 1) {
      // The middle star is larger and raised by 0.08, and the outer two sit 0.75 to either side.
      for (int i = -1; i <= 1; ++i) Symbol(cr, IconStar, s.w / 2 + i * 0.75, 0.45 - (i == 0 ? 0.08 : 0), i == 0 ? 0.8 : 0.6);
    } else {
      Symbol(cr, Emblem(EmblemId::Heart), s.w / 2, 0.45, 0.7);
      // The crack is stroked over the finished heart as one zigzag, so the order matters.
      cairo_move_to(cr, s.w / 2 + 0.02, 0.15);
      cairo_line_to(cr, s.w / 2 - 0.08, 0.4);
      cairo_line_to(cr, s.w / 2 + 0.06, 0.55);
      cairo_line_to(cr, s.w / 2 - 0.02, 0.75);
      Line(cr, kDark, 0.06);
    }
  }
}

void PaintWhite(cairo_t* cr, const Recipe& s) {
  cairo_rectangle(cr, 0, 0, s.w, s.h);
  Flat(cr, kWhite);
}

void PaintBar(cairo_t* cr, const Recipe& s) {
  // A radius of half the height makes the ends half circles, as long as the bar is wider than it
  // is high.
  RoundRect(cr, 0, 0, s.w, s.h, s.h * 0.5);
  Flat(cr, kWhite);
  if (s.kind) {  // a fill: soft highlight so the tint reads as a lit bar
    // The lower 45% is greyer than the rest, so under a tint the upper part stays brighter.
    RoundRect(cr, 0, s.h * 0.55, s.w, s.h * 0.45, s.h * 0.25);
    Flat(cr, {0.75, 0.75, 0.75});
  }
}

void PaintRangeCircle(cairo_t* cr, const Recipe& s) {
  double r = s.w / 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.15);
  cairo_pattern_add_color_stop_rgba(g, 0.9, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.45);
  cairo_set_source(cr, g);
  // Both the disc and the outer edge of the ring, at 0.97 + 0.015 of the radius, stay just inside
  // the picture. The height is taken to equal the width.
  CirclePath(cr, r, r, r * 0.98);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  CirclePath(cr, r, r, r * 0.97);
  Line(cr, kWhite, r * 0.03);
}

// Painted from back to front: sky, stars, planet, hills, road, towers. Each covers what came
// before, so the order of the blocks matters.
void PaintMenuBackground(cairo_t* cr, const Recipe& s) {
  double w = s.w, h = s.h;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.12, 0.1, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 0.6, 0.45, 0.3, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.6, 0.4);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < 60; ++i) {  // stars
    // Three consecutive hash inputs per star give x, y and radius. The factor 0.5 keeps the stars
    // in the upper half, and the radius runs from 0.02 to 0.06.
    CirclePath(cr, Hash(i * 3 + 1) * w, Hash(i * 3 + 2) * h * 0.5, 0.02 + 0.04 * Hash(i * 3 + 3));
    Flat(cr, kWhite, 0.7);
  }
  SetOutline(0.05);
  // A ringed planet and a moon in the sky.
  cairo_save(cr);
  cairo_translate(cr, w * 0.8, h * 0.22);
  cairo_scale(cr, 3.0, 3.0);
  // Divided by the scale of 3, so that the planet's edge comes out at 0.045, close to the 0.05
  // used around it.
  SetOutline(0.015);
  int n;
  // Fills in n, which the towers below use as well. If no kind has the id, the sky simply has no
  // planet.
  const Kind* kinds = Kinds(n);
  for (int i = 0; i < n; ++i)
    if (std::string(kinds[i].id) == "saturn") kinds[i].icon(cr);
  cairo_restore(cr);
  // Set again because cairo_restore does not touch the outline width.
  SetOutline(0.05);
  // Rolling hills with a winding road.
  for (int layer = 0; layer < 2; ++layer) {
    // The nearer layer has its base at 0.82 h instead of 0.7 h and is drawn second, so it overlaps
    // the far one.
    double base = h * (0.7 + 0.12 * layer);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 48; ++i) {
      double x = w * i / 48;
      // The two waves move the ridge by at most 0.7 units. They depend on x in world units, so a
      // wider picture shows more hills, not stretched ones.
      cairo_line_to(cr, x, base - std::sin(x * 0.35 + layer * 2) * 0.5 - std::sin(x * 0.9 + layer) * 0.2);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    Shade(cr, layer ? Rgb{0.22, 0.45, 0.3} : Rgb{0.3, 0.38, 0.45});
  }
  cairo_move_to(cr, w * 0.05, h);
  cairo_curve_to(cr, w * 0.3, h * 0.82, w * 0.6, h * 0.98, w * 0.9, h * 0.84);
  Line(cr, {0.8, 0.68, 0.48}, 0.5, 0.9);
  // Tower silhouettes along the road, one per family.
  const double spots[] = {0.08, 0.2, 0.72, 0.86};  // clear of the menu buttons in the middle
  for (int i = 0; i < 4; ++i) {
    Recipe t;
    // Gives kinds 3, 11, 19 and 27, wrapped when there are fewer; the modulo needs at least one
    // kind.
    t.kind = (i * 8 + 3) % n;
    t.star = 1 + i % 3;
    cairo_save(cr);
    // The recipe keeps its default size of 1 by 1, so at scale 1.5 the tower's box ends 0.1 above
    // the given height.
    cairo_translate(cr, w * spots[i], h * (0.8 + 0.03 * (i % 2)) - 1.6);
    cairo_scale(cr, 1.5, 1.5);
    PaintTower(cr, t);
    cairo_restore(cr);
  }
}

void PaintStageButton(cairo_t* cr, const Recipe& s) {
  static const Rgb kStage[] = {{0.3, 0.65, 0.35}, {0.3, 0.5, 0.8}, {0.75, 0.35, 0.35}};
  // Stage 4 gets the colour of stage 1 again. Stages count from 1, so kind must be at least 1.
  Rgb c = kStage[(s.kind - 1) % 3];
  SetOutline(0.05);
  RoundRect(cr, 0.05, 0.05, s.w - 0.1, s.h - 0.1, 0.3);
  Shade(cr, c);
  cairo_save(cr);
  RoundRect(cr, 0.15, 0.15, s.w - 0.3, s.h - 0.3, 0.22);
  // Keeps the wide road stroke inside the button's frame. The surrounding save and restore lift
  // the clip again before the stars are drawn.
  cairo_clip(cr);
  cairo_move_to(cr, 0.1, s.h * 0.8);
  cairo_curve_to(cr, s.w * 0.3, s.h * 0.2, s.w * 0.6, s.h * 1.1, s.w, s.h * 0.4);
  Line(cr, {0.9, 0.8, 0.55}, 0.22, 0.6);
  cairo_restore(cr);
  // One star per stage number, starting at x = 0.6 and 0.45 apart, so the button's width limits
  // how many fit.
  for (int i = 0; i < s.kind; ++i) Symbol(cr, IconStar, 0.6 + i * 0.45, s.h / 2, 0.5);
}

// The road tile: packed dirt with darker verges; the pattern wraps along the road.
void PaintRoad(cairo_t* cr, const Recipe& s) {
  double w = s.w, h = s.h;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.34, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 0.15, 0.72, 0.6, 0.42);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.8, 0.68, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 0.85, 0.72, 0.6, 0.42);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.34, 0.22);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < 14; ++i) {
    // y stays between 0.2 and 0.8 of the height, which keeps the pebble centres off the dark
    // verges.
    double x = Hash(i * 5 + 11) * w, y = h * (0.2 + 0.6 * Hash(i * 5 + 12)), r = 0.02 + 0.03 * Hash(i * 5 + 13);
    for (double dx : {-w, 0.0, w}) {  // wrap across the tile edge
      // A pebble centred at 0.98 w is also drawn at -0.02 w, so the part cut off at the right edge
      // appears at the left.
      EllipsePath(cr, x + dx, y, r * 1.3, r);
      Flat(cr, {0.55, 0.45, 0.32}, 0.8);
    }
  }
}

// A stage's ground, the whole view wide: a meadow (1), dunes at dusk (2), dark rock with embers (3).
// Kept quiet and low in contrast so the road, the cells and the pieces stand out on it.
void PaintGround(cairo_t* cr, const Recipe& s) {
  const double w = s.w, h = s.h;
  struct Look {
    Rgb top, bottom, speck, mark;
  };
  static const Look kLooks[] = {
      {{0.2, 0.29, 0.17}, {0.14, 0.22, 0.13}, {0.26, 0.36, 0.2}, {0.85, 0.8, 0.45}},
      {{0.42, 0.34, 0.22}, {0.3, 0.25, 0.16}, {0.5, 0.41, 0.27}, {0.28, 0.42, 0.24}},
      {{0.17, 0.15, 0.23}, {0.11, 0.1, 0.16}, {0.22, 0.2, 0.28}, {1.0, 0.45, 0.2}},
  };
  // Adding 3 keeps the index from going negative for kind 0, which gets the third look; kind 4
  // gets the first again.
  const Look& k = kLooks[(s.kind - 1 + 3) % 3];
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, k.top.r, k.top.g, k.top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, k.bottom.r, k.bottom.g, k.bottom.b);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Shifts the hash inputs so that stages get different layouts. The offsets added below, such as
  // 400, 900 and 2000, keep the groups of details from sharing inputs within a stage.
  const int seed = s.kind * 1000;
  if (s.kind == 2) {
    // Wind ripples across the sand.
    for (int i = 0; i < 26; ++i) {
      const double y = h * Hash(seed + i * 3), x = w * Hash(seed + i * 3 + 1), len = 1.5 + 3 * Hash(seed + i * 3 + 2);
      // A shallow S from 1.5 to 4.5 units long, centred on x.
      cairo_move_to(cr, x - len / 2, y);
      cairo_curve_to(cr, x - len / 4, y - 0.15, x + len / 4, y + 0.15, x + len / 2, y);
      Line(cr, k.speck, 0.06, 0.7);
    }
  } else if (s.kind == 3) {
    // Cracks in the rock with a faint glow along them.
    for (int i = 0; i < 12; ++i) {
      double x = w * Hash(seed + i * 5), y = h * Hash(seed + i * 5 + 1);
      cairo_move_to(cr, x, y);
      for (int j = 0; j < 4; ++j) {
        // Each step moves up to 0.7 units either way on both axes, starting from the previous
        // point, so the crack wanders.
        x += (Hash(seed + i * 5 + j + 2) - 0.5) * 1.4;
        y += (Hash(seed + i * 7 + j + 3) - 0.5) * 1.4;
        cairo_line_to(cr, x, y);
      }
      // The four segments are stroked together, so their joints don't show as brighter spots at
      // this low alpha.
      Line(cr, k.mark, 0.05, 0.35);
    }
  }
  // Specks: tufts of grass, pebbles, grit.
  for (int i = 0; i < 220; ++i) {
    const double x = w * Hash(seed + 400 + i * 2), y = h * Hash(seed + 401 + i * 2), r = 0.03 + 0.06 * Hash(seed + 900 + i);
    EllipsePath(cr, x, y, r * 1.4, r);
    Flat(cr, k.speck, 0.8);
  }
  // A few brighter marks: flowers, dry shrubs, embers.
  for (int i = 0; i < 40; ++i) {
    const double x = w * Hash(seed + 2000 + i * 2), y = h * Hash(seed + 2001 + i * 2);
    CirclePath(cr, x, y, 0.05 + 0.04 * Hash(seed + 2500 + i));
    Flat(cr, k.mark, s.kind == 3 ? 0.45 : 0.6);
  }
}

void PaintBase(cairo_t* cr, const Recipe& s) {
  double w = s.w, h = s.h;
  SetOutline(0.03);
  Glow(cr, w / 2, h * 0.6, w * 0.5, {0.4, 0.8, 1.0}, 0.4);
  PolyPath(cr, {w * 0.15, h * 0.92, w * 0.15, h * 0.4, w * 0.85, h * 0.4, w * 0.85, h * 0.92});
  Shade(cr, {0.75, 0.72, 0.68});
  for (int i = 0; i < 4; ++i) {  // battlements
    // The last block ends at 0.15 + 0.57 + 0.13 = 0.85 of the width, flush with the wall. The
    // blocks reach down past the wall's top at 0.4 h, so no gap shows.
    RoundRect(cr, w * (0.15 + i * 0.19), h * 0.3, w * 0.13, h * 0.12, 0.02);
    Shade(cr, {0.75, 0.72, 0.68});
  }
  cairo_new_sub_path(cr);
  // The arch spans 0.5 - 0.13 to 0.5 + 0.13 of the width, so the straight sides continue from its
  // ends.
  cairo_arc(cr, w / 2, h * 0.72, w * 0.13, M_PI, 2 * M_PI);
  cairo_line_to(cr, w * 0.63, h * 0.92);
  cairo_line_to(cr, w * 0.37, h * 0.92);
  cairo_close_path(cr);
  Shade(cr, {0.4, 0.25, 0.15});
  cairo_move_to(cr, w / 2, h * 0.3);
  cairo_line_to(cr, w / 2, h * 0.05);
  Line(cr, kDark, 0.025);
  PolyPath(cr, {w / 2, h * 0.05, w * 0.75, h * 0.1, w / 2, h * 0.17});
  Shade(cr, {0.3, 0.6, 0.95});
}

void PaintSpawn(cairo_t* cr, const Recipe& s) {
  double cx = s.w / 2, cy = s.h / 2, r = s.w / 2;
  Glow(cr, cx, cy, r, {0.7, 0.2, 0.8}, 0.7);
  for (int i = 0; i < 4; ++i) {
    // Each arc covers 4.2 radians and starts 1.3 later than the one inside it, so the gaps turn
    // outwards like a spiral. The radii run from 0.25 to 0.76 of r.
    cairo_arc(cr, cx, cy, r * (0.25 + 0.17 * i), i * 1.3, i * 1.3 + 4.2);
    Line(cr, Mix({0.95, 0.5, 1.0}, {0.3, 0.1, 0.4}, i / 4.0), r * 0.07, 0.9);
  }
  CirclePath(cr, cx, cy, r * 0.15);
  Flat(cr, {0.15, 0.05, 0.2});
}

void PaintCell(cairo_t* cr, const Recipe& s) {
  double w = s.w, h = s.h;
  SetOutline(0.03);
  static const Rgb kCell[] = {{0.55, 0.6, 0.52}, {0.6, 0.45, 0.3}, {0.75, 0.3, 0.28}};
  // kind picks the colour directly and must be 0, 1 or 2.
  Rgb c = kCell[s.kind];
  RoundRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.16);
  Shade(cr, c, 0.85);
  RoundRect(cr, w * 0.16, h * 0.16, w * 0.68, h * 0.68, w * 0.1);
  Flat(cr, Darker(c, 0.25), 0.5);
  if (s.kind == 1) {  // bench planks
    for (int i = 1; i < 3; ++i) {
      // The two seams, at about 0.39 and 0.61 of the height, split the inner face into three equal
      // planks.
      cairo_move_to(cr, w * 0.18, h * (0.16 + i * 0.227));
      cairo_line_to(cr, w * 0.82, h * (0.16 + i * 0.227));
    }
    Line(cr, Darker(c, 0.45), 0.02, 0.6);
  }
  if (s.kind == 2) Symbol(cr, Emblem(EmblemId::Coin), w / 2, h / 2, w * 0.5);
}

}  // namespace td::art
