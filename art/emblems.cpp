// Small symbols for bonds, items and status effects, drawn centred in a unit box. One symbol can
// serve several names (the Fire bond and the burn status share the flame).
#include "art/emblems.h"

#include <cmath>

namespace td::art {

namespace {

// Draws each symbol by building a path from fixed coordinates and handing it to Shade, Flat or
// Line, back pieces first so that later ones cover them. Callers reach the drawings only through
// Emblem, which turns an EmblemId into a function pointer by its position in a table. The drawings
// keep no state of their own and share just the two colours here and the outline built by
// ShieldPath. Those that rotate the context save it first and restore it afterwards, so the
// caller's transform comes back unchanged. Negative y is up, as in cairo's default space.
const Rgb kWhite{0.97, 0.97, 0.95}, kDark{0.16, 0.16, 0.2};

void Skull(cairo_t* cr) {
  CirclePath(cr, 0, -0.06, 0.3);
  Shade(cr, kWhite);
  // The jaw starts at y 0.12 while the cranium reaches down to 0.24, so the overlap joins them
  // without a gap.
  RoundRect(cr, -0.16, 0.12, 0.32, 0.2, 0.05);
  Shade(cr, kWhite);
  for (int s : {-1, 1}) {
    CirclePath(cr, s * 0.12, -0.06, 0.08);
    Flat(cr, kDark);
  }
  // The gaps between the teeth are three separate segments at x -0.07, 0 and 0.07, gathered into
  // one path and stroked once after the loop.
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, i * 0.07, 0.18);
    cairo_line_to(cr, i * 0.07, 0.3);
  }
  Line(cr, kDark, 0.03);
}

void Chain(cairo_t* cr) {
  for (int i = -1; i <= 1; ++i) {
    // Each link sits 0.22 across and 0.1 down from the one before, a slope of about 0.43 radians,
    // so links tilted by 0.42 lie along the chain's own direction.
    EllipsePath(cr, i * 0.22, i * 0.1, 0.16, 0.1, 0.42);
    Line(cr, {0.8, 0.82, 0.88}, 0.07);
  }
}

void Bolt(cairo_t* cr) {
  PolyPath(cr, {0.08, -0.44, -0.24, 0.06, -0.02, 0.06, -0.1, 0.44, 0.24, -0.08, 0.02, -0.08});
  Shade(cr, {1.0, 0.88, 0.2});
}

void Flame(cairo_t* cr) {
  cairo_new_sub_path(cr);
  // The outline runs clockwise from the tip and ends on the same point. The control points on
  // either side of each lower joint lie nearly in line, which keeps the flanks and base smooth and
  // leaves the tip as the one sharp corner.
  cairo_move_to(cr, 0, -0.44);
  cairo_curve_to(cr, 0.2, -0.2, 0.36, 0.0, 0.3, 0.2);
  cairo_curve_to(cr, 0.26, 0.38, 0.1, 0.44, 0, 0.44);
  cairo_curve_to(cr, -0.2, 0.44, -0.32, 0.3, -0.3, 0.12);
  cairo_curve_to(cr, -0.28, -0.06, -0.08, -0.14, 0, -0.44);
  cairo_close_path(cr);
  Shade(cr, {1.0, 0.45, 0.12});
  EllipsePath(cr, 0, 0.22, 0.12, 0.18);
  Flat(cr, {1.0, 0.88, 0.3});
}

void Bullet(cairo_t* cr) {
  cairo_save(cr);
  // Case and nose are drawn upright and tilted together, about 34 degrees to the left. Both use x
  // -0.12 to 0.12 at y -0.1, so change the two shapes together or a step appears at the seam.
  cairo_rotate(cr, -0.6);
  RoundRect(cr, -0.12, -0.1, 0.24, 0.44, 0.03);
  Shade(cr, {0.9, 0.7, 0.3});
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.12, -0.1);
  cairo_curve_to(cr, -0.12, -0.3, -0.04, -0.42, 0, -0.44);
  cairo_curve_to(cr, 0.04, -0.42, 0.12, -0.3, 0.12, -0.1);
  cairo_close_path(cr);
  Shade(cr, {0.75, 0.5, 0.3});
  cairo_restore(cr);
}

void Note(cairo_t* cr) {
  EllipsePath(cr, -0.16, 0.26, 0.13, 0.1, -0.4);
  Shade(cr, kWhite);
  EllipsePath(cr, 0.22, 0.16, 0.13, 0.1, -0.4);
  Shade(cr, kWhite);
  // One unbroken line climbs the left stem, crosses as the beam and comes down the right stem, so
  // the corners are joined rather than merely touching.
  cairo_move_to(cr, -0.05, 0.24);
  cairo_line_to(cr, -0.05, -0.34);
  cairo_line_to(cr, 0.33, -0.44);
  cairo_line_to(cr, 0.33, 0.14);
  Line(cr, kWhite, 0.06);
}

void Crystal(cairo_t* cr) {
  PolyPath(cr, {0, -0.44, 0.26, -0.1, 0, 0.44, -0.26, -0.1});
  Shade(cr, {0.8, 0.5, 1.0});
  // The highlight shares its top and bottom points with the full crystal and is narrower between
  // them, so it reads as a front facet.
  PolyPath(cr, {0, -0.44, 0.08, -0.1, 0, 0.44, -0.1, -0.1});
  Flat(cr, {1.0, 0.85, 1.0}, 0.6);
}

void Swords(cairo_t* cr) {
  for (int s : {-1, 1}) {
    // The save and restore belong inside the loop: without them the second turn of 0.78 would add
    // to the first turn of -0.78 and leave that sword upright.
    cairo_save(cr);
    cairo_rotate(cr, s * 0.78);
    PolyPath(cr, {-0.05, 0.2, -0.05, -0.34, 0, -0.44, 0.05, -0.34, 0.05, 0.2});
    Shade(cr, {0.85, 0.88, 0.95});
    RoundRect(cr, -0.15, 0.18, 0.3, 0.06, 0.02);
    Shade(cr, {0.9, 0.7, 0.25});
    RoundRect(cr, -0.04, 0.24, 0.08, 0.18, 0.02);
    Shade(cr, {0.5, 0.3, 0.15});
    cairo_restore(cr);
  }
}

void Target(cairo_t* cr) {
  CirclePath(cr, 0, 0, 0.4);
  Shade(cr, kWhite);
  CirclePath(cr, 0, 0, 0.28);
  Shade(cr, {0.9, 0.25, 0.2});
  CirclePath(cr, 0, 0, 0.16);
  Shade(cr, kWhite);
  CirclePath(cr, 0, 0, 0.07);
  Flat(cr, {0.9, 0.25, 0.2});
}

void Crosshair(cairo_t* cr) {
  CirclePath(cr, 0, 0, 0.32);
  Line(cr, kWhite, 0.06);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    // The four ticks run from radius 0.14 to 0.44, so they cross the ring at 0.32 and leave the
    // middle free for the dot.
    cairo_move_to(cr, std::cos(a) * 0.14, std::sin(a) * 0.14);
    cairo_line_to(cr, std::cos(a) * 0.44, std::sin(a) * 0.44);
  }
  Line(cr, kWhite, 0.05);
  CirclePath(cr, 0, 0, 0.05);
  Flat(cr, {0.95, 0.3, 0.25});
}

void Orbit(cairo_t* cr) {
  EllipsePath(cr, 0, 0, 0.44, 0.2, -0.3);
  Line(cr, {0.95, 0.7, 0.35}, 0.03);
  Glow(cr, 0, 0, 0.26, {1, 0.8, 0.3}, 0.6);
  CirclePath(cr, 0, 0, 0.15);
  Shade(cr, {1.0, 0.7, 0.2});
  CirclePath(cr, 0.36, 0.08, 0.07);
  Shade(cr, {0.4, 0.7, 1.0});
}

void Chevrons(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    double x = -0.3 + i * 0.22;
    cairo_move_to(cr, x, -0.3);
    cairo_line_to(cr, x + 0.2, 0);
    cairo_line_to(cr, x, 0.3);
    // Each chevron is stroked by itself because its colour differs: the share of white is 0, 1/3,
    // then 2/3. Dividing by 3.0 matters, as integer division would give 0 for all three.
    Line(cr, Mix({0.5, 0.95, 1.0}, kWhite, i / 3.0), 0.09);
  }
}

void Portal(cairo_t* cr) {
  EllipsePath(cr, 0, 0.28, 0.38, 0.12);
  Shade(cr, {0.55, 0.3, 0.9});
  CirclePath(cr, 0, -0.22, 0.13);
  Shade(cr, kWhite);
  PolyPath(cr, {-0.2, 0.26, -0.14, -0.04, 0.14, -0.04, 0.2, 0.26});
  Shade(cr, kWhite);
}

void Hourglass(cairo_t* cr) {
  RoundRect(cr, -0.28, -0.44, 0.56, 0.08, 0.03);
  Shade(cr, {0.6, 0.4, 0.2});
  RoundRect(cr, -0.28, 0.36, 0.56, 0.08, 0.03);
  Shade(cr, {0.6, 0.4, 0.2});
  // The six points go down the right side and back up the left, so the outline narrows to a neck
  // 0.06 wide at y 0 without crossing itself.
  PolyPath(cr, {-0.22, -0.36, 0.22, -0.36, 0.03, 0, 0.22, 0.36, -0.22, 0.36, -0.03, 0});
  Shade(cr, {0.75, 0.9, 1.0}, 0.9);
  PolyPath(cr, {-0.12, -0.24, 0.12, -0.24, 0, -0.06});
  Flat(cr, {0.95, 0.8, 0.4});
  PolyPath(cr, {-0.18, 0.34, 0.18, 0.34, 0, 0.16});
  Flat(cr, {0.95, 0.8, 0.4});
}

void Snowflake(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    // Three full diameters 60 degrees apart make the six arms, so half a turn is enough.
    double a = i * M_PI / 3;
    double c = std::cos(a), s = std::sin(a);
    cairo_move_to(cr, -c * 0.42, -s * 0.42);
    cairo_line_to(cr, c * 0.42, s * 0.42);
    for (int e : {-1, 1}) {
      double bx = e * c * 0.26, by = e * s * 0.26;
      cairo_move_to(cr, bx, by);
      // Each arm carries two twigs at 45 degrees to it, starting 0.26 from the centre; e turns
      // them outwards on both ends. For i = 0 and e = 1 they go from (0.26, 0) to (0.36, 0.1) and
      // (0.36, -0.1).
      cairo_line_to(cr, bx + e * (c * 0.1 - s * 0.1), by + e * (s * 0.1 + c * 0.1));
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx + e * (c * 0.1 + s * 0.1), by + e * (s * 0.1 - c * 0.1));
    }
  }
  Line(cr, {0.75, 0.92, 1.0}, 0.06);
}

void Dizzy(cairo_t* cr) {
  EllipsePath(cr, 0, 0.05, 0.4, 0.16);
  Line(cr, {1.0, 0.9, 0.4}, 0.04, 0.8);
  for (int i = 0; i < 3; ++i) {
    double a = i * 2 * M_PI / 3;
    // The stars stand a third of a turn apart on a flattened circle, lifted 0.06 above the band's
    // centre line. The first lands at (0.3, -0.01).
    StarPath(cr, std::cos(a) * 0.3, 0.05 + std::sin(a) * 0.14 - 0.06, 0.2, 0.09, 5);
    Shade(cr, {1.0, 0.9, 0.3});
  }
}

// Only adds the outline to the current path and paints nothing, so the caller must paint it before
// starting another shape. A change here alters Shield, BrokenShield and Armor alike.
void ShieldPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -0.42);
  cairo_line_to(cr, 0.34, -0.3);
  cairo_curve_to(cr, 0.34, 0.06, 0.2, 0.3, 0, 0.44);
  cairo_curve_to(cr, -0.2, 0.3, -0.34, 0.06, -0.34, -0.3);
  cairo_close_path(cr);
}

void Shield(cairo_t* cr) {
  ShieldPath(cr);
  Shade(cr, {0.4, 0.65, 0.95});
  cairo_move_to(cr, 0, -0.3);
  cairo_line_to(cr, 0, 0.3);
  cairo_move_to(cr, -0.22, -0.12);
  cairo_line_to(cr, 0.22, -0.12);
  Line(cr, kWhite, 0.05, 0.8);
}

void BrokenShield(cairo_t* cr) {
  ShieldPath(cr);
  Shade(cr, {0.6, 0.6, 0.65});
  cairo_move_to(cr, 0.02, -0.42);
  cairo_line_to(cr, -0.08, -0.14);
  cairo_line_to(cr, 0.1, 0.02);
  cairo_line_to(cr, -0.04, 0.42);
  Line(cr, {0.9, 0.2, 0.15}, 0.06);
}

void Armor(cairo_t* cr) {
  ShieldPath(cr);
  Shade(cr, kWhite);
  CirclePath(cr, 0, -0.02, 0.12);
  Shade(cr, {0.95, 0.8, 0.3});
}

void HealCross(cairo_t* cr) {
  // A single outline of twelve corners, with every coordinate at 0.12 or 0.38 either side of zero,
  // so the arms meet with no seam.
  PolyPath(cr, {-0.12, -0.38, 0.12, -0.38, 0.12, -0.12, 0.38, -0.12, 0.38, 0.12, 0.12, 0.12, 0.12, 0.38,
                -0.12, 0.38, -0.12, 0.12, -0.38, 0.12, -0.38, -0.12, -0.12, -0.12});
  Shade(cr, {0.3, 0.85, 0.4});
}

void Ban(cairo_t* cr) {
  CirclePath(cr, 0, 0, 0.36);
  Line(cr, {0.9, 0.2, 0.2}, 0.1);
  // The bar's ends are about 0.354 from the centre, close to the ring's radius of 0.36, so they
  // vanish into its stroke.
  cairo_move_to(cr, -0.25, -0.25);
  cairo_line_to(cr, 0.25, 0.25);
  Line(cr, {0.9, 0.2, 0.2}, 0.1);
}

void Eye(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.44, 0);
  cairo_curve_to(cr, -0.2, -0.32, 0.2, -0.32, 0.44, 0);
  cairo_curve_to(cr, 0.2, 0.32, -0.2, 0.32, -0.44, 0);
  cairo_close_path(cr);
  Shade(cr, kWhite, 0.8);
  CirclePath(cr, 0, 0, 0.13);
  Flat(cr, {0.4, 0.3, 0.6});
  // The slash comes last so that it crosses the pupil as well as the white.
  cairo_move_to(cr, -0.36, 0.3);
  cairo_line_to(cr, 0.36, -0.3);
  Line(cr, kDark, 0.05);
}

void Coin(cairo_t* cr) {
  CirclePath(cr, 0, 0, 0.42);
  Shade(cr, {1.0, 0.78, 0.2});
  CirclePath(cr, 0, 0, 0.32);
  Line(cr, {0.8, 0.55, 0.1}, 0.04);
  RoundRect(cr, -0.12, -0.12, 0.24, 0.24, 0.02);  // the square hole of an old copper coin
  Shade(cr, {0.6, 0.38, 0.08});
}

void Sword(cairo_t* cr) {
  cairo_save(cr);
  // Turning about the origin keeps the tip 0.46 from the centre, so it lands near (0.32, -0.33),
  // still inside the box.
  cairo_rotate(cr, 0.78);
  PolyPath(cr, {-0.06, 0.2, -0.06, -0.34, 0, -0.46, 0.06, -0.34, 0.06, 0.2});
  Shade(cr, {0.85, 0.88, 0.95});
  RoundRect(cr, -0.18, 0.18, 0.36, 0.07, 0.03);
  Shade(cr, {0.9, 0.7, 0.25});
  RoundRect(cr, -0.045, 0.25, 0.09, 0.18, 0.02);
  Shade(cr, {0.5, 0.3, 0.15});
  cairo_restore(cr);
}

void Burst(cairo_t* cr) {
  StarPath(cr, 0, 0, 0.46, 0.2, 8);
  Shade(cr, {1.0, 0.4, 0.2});
  StarPath(cr, 0, 0, 0.24, 0.1, 8, 0.2);
  Flat(cr, {1.0, 0.9, 0.4});
}

void Wing(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    // Each feather moves 0.08 left and 0.12 down and is 0.06 shorter in half-length (0.34, 0.28,
    // 0.22), overlapping the one before it.
    EllipsePath(cr, 0.04 - i * 0.08, -0.1 + i * 0.12, 0.34 - i * 0.06, 0.08, -0.4);
    Shade(cr, kWhite);
  }
}

void Heart(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 0.4);
  // The control points lie well outside the shape: the lobes reach only about 0.34 to each side,
  // although the handles go out to 0.5.
  cairo_curve_to(cr, -0.5, 0.05, -0.4, -0.45, 0, -0.18);
  cairo_curve_to(cr, 0.4, -0.45, 0.5, 0.05, 0, 0.4);
  cairo_close_path(cr);
  Shade(cr, {0.92, 0.2, 0.28});
  EllipsePath(cr, -0.18, -0.16, 0.08, 0.05, -0.6);
  Flat(cr, kWhite, 0.6);
}

}  // namespace

// The id must be a real symbol. Count is one past the last entry, and no check at run time stops
// it from reading beyond the table.
IconFn Emblem(EmblemId id) {
  static const IconFn table[] = {Skull,  Chain,     Bolt,  Flame,  Bullet,    Note,      Crystal,      Swords,
                                 Target, Crosshair, Orbit, Chevrons, Portal,  Hourglass, Snowflake,    Dizzy,
                                 Shield, BrokenShield, Armor, HealCross, Ban, Eye,       Coin,         Sword,
                                 Burst,  Wing,      Heart};
  // This catches a missing or extra entry but not a wrong order. The table must follow EmblemId
  // exactly: Target has value 8, so it has to be the ninth entry, or another symbol appears in its
  // place without an error.
  static_assert(sizeof(table) / sizeof(table[0]) == static_cast<size_t>(EmblemId::Count));
  return table[static_cast<int>(id)];
}

}  // namespace td::art
