// One icon per tower kind: the object the kind is named after, drawn centred in a unit box.
#include <cmath>
#include <tuple>
#include <utility>

#include "art/paint.h"

namespace td::art {

namespace {

// Draws tower icons from fixed coordinates and lists them in one table, where each row ties a name
// and family to its drawing function and a colour. Kinds hands out that table, and a caller draws
// through a row's function pointer. Within a drawing the order of the pieces is the layering,
// since later shapes cover the ends of earlier ones. Strings, Sphere, InSphere and Ring hold the
// geometry that instruments and planets share. Drawings that rotate or clip do so between a save
// and a restore, so nothing leaks into the next icon.
const Rgb kSteel{0.62, 0.68, 0.76}, kDark{0.18, 0.20, 0.25}, kWood{0.62, 0.38, 0.18};
const Rgb kScreen{0.12, 0.22, 0.30}, kGlass{0.45, 0.85, 0.95}, kWhite{0.96, 0.96, 0.94};
const Rgb kBrass{0.95, 0.75, 0.25}, kRed{0.85, 0.22, 0.2};

// Guns point right.
void Rifle(cairo_t* cr) {
  RoundRect(cr, -0.1, -0.12, 0.58, 0.07, 0.02);  // barrel
  Shade(cr, kSteel);
  PolyPath(cr, {-0.48, -0.02, -0.2, -0.12, -0.0, -0.12, 0.05, 0.02, -0.2, 0.02, -0.44, 0.12});  // stock
  Shade(cr, kWood);
  // Drawn after the barrel and stock because it hides the place where they meet.
  RoundRect(cr, -0.22, -0.16, 0.3, 0.14, 0.03);  // receiver
  Shade(cr, kDark);
  PolyPath(cr, {-0.02, 0.0, 0.08, 0.0, 0.12, 0.22, 0.04, 0.24});  // magazine
  Shade(cr, kDark);
}

void Grenade(cairo_t* cr) {
  EllipsePath(cr, 0, 0.06, 0.3, 0.36);
  Shade(cr, {0.35, 0.5, 0.28});
  // The grooves are spaced evenly about the body's centre at y 0.06. At the outer two the ellipse
  // is about 0.27 wide to each side, so the lines end on its edge; the middle one stops a little
  // short.
  for (double y : {-0.1, 0.06, 0.22}) {
    cairo_move_to(cr, -0.27, y);
    cairo_line_to(cr, 0.27, y);
    Line(cr, {0.2, 0.3, 0.15}, 0.03);
  }
  RoundRect(cr, -0.1, -0.38, 0.2, 0.12, 0.03);
  Shade(cr, kSteel);
  PolyPath(cr, {0.06, -0.36, 0.34, -0.3, 0.3, -0.2, 0.06, -0.28});  // lever
  Shade(cr, kSteel);
  CirclePath(cr, -0.18, -0.38, 0.08);
  Line(cr, kBrass, 0.035);
}

void Magnum(cairo_t* cr) {
  RoundRect(cr, -0.3, -0.22, 0.72, 0.16, 0.03);  // slide
  Shade(cr, kSteel);
  PolyPath(cr, {-0.3, -0.08, -0.04, -0.08, -0.1, 0.36, -0.36, 0.34});  // grip
  Shade(cr, kDark);
  // With y pointing down, angles 0 to pi trace the lower half of the circle. cairo_arc first draws
  // a line from the current point if there is one, so the path has to be empty here.
  cairo_arc(cr, 0.04, -0.04, 0.09, 0, M_PI);  // trigger guard
  Line(cr, kDark, 0.035);
  CirclePath(cr, 0.34, -0.14, 0.025);
  Flat(cr, kDark);
}

void Minigun(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    // Barrels 0.07 high at steps of 0.09 leave gaps of 0.02 and cover y -0.2 to 0.05, all within
    // the clamp's height. Their left ends disappear under the motor housing.
    RoundRect(cr, -0.05, -0.2 + i * 0.09, 0.53, 0.07, 0.02);
    Shade(cr, kSteel);
  }
  RoundRect(cr, 0.32, -0.24, 0.06, 0.32, 0.02);  // barrel clamp
  Shade(cr, kDark);
  RoundRect(cr, -0.4, -0.26, 0.38, 0.4, 0.08);  // motor housing
  Shade(cr, kDark);
  RoundRect(cr, -0.3, 0.12, 0.1, 0.24, 0.03);  // handle
  Shade(cr, {0.4, 0.4, 0.42});
  for (int i = 0; i < 4; ++i) {  // ammo belt
    // The rounds are 0.05 wide at steps of 0.07 and pass in front of the handle, so they must
    // follow it.
    RoundRect(cr, -0.36 + i * 0.07, 0.18, 0.05, 0.12, 0.01);
    Shade(cr, kBrass);
  }
}

void Shotgun(cairo_t* cr) {
  RoundRect(cr, -0.12, -0.16, 0.6, 0.06, 0.02);
  Shade(cr, kSteel);
  RoundRect(cr, -0.12, -0.09, 0.6, 0.06, 0.02);
  Shade(cr, kSteel);
  RoundRect(cr, 0.1, -0.05, 0.2, 0.1, 0.03);  // pump
  Shade(cr, kWood);
  // The stock comes last to cover the left ends of both barrels.
  PolyPath(cr, {-0.48, 0.02, -0.12, -0.16, -0.1, 0.0, -0.26, 0.06, -0.44, 0.2});
  Shade(cr, kWood);
}

void Sniper(cairo_t* cr) {
  RoundRect(cr, -0.14, -0.06, 0.64, 0.05, 0.02);
  Shade(cr, kSteel);
  PolyPath(cr, {-0.5, 0.02, -0.14, -0.07, 0.02, -0.07, 0.02, 0.04, -0.2, 0.06, -0.46, 0.14});
  Shade(cr, {0.3, 0.35, 0.3});
  RoundRect(cr, -0.16, -0.22, 0.3, 0.09, 0.04);  // scope
  Shade(cr, kDark);
  // The lens is centred on the right end of the scope: x -0.16 + 0.3 and y -0.22 + 0.045.
  CirclePath(cr, 0.14, -0.175, 0.05);
  Shade(cr, kGlass);
  // Both bipod legs start from the same pivot, and the second move keeps them separate segments
  // within one stroke.
  cairo_move_to(cr, 0.3, -0.02);
  cairo_line_to(cr, 0.22, 0.22);
  cairo_move_to(cr, 0.3, -0.02);
  cairo_line_to(cr, 0.38, 0.22);
  Line(cr, kDark, 0.03);
}

void MagicGun(cairo_t* cr) {
  // The glow goes first so that it lies behind the gun and its crystal.
  Glow(cr, 0.3, -0.12, 0.28, {0.9, 0.5, 1.0}, 0.6);
  RoundRect(cr, -0.3, -0.2, 0.6, 0.15, 0.06);
  Shade(cr, {0.55, 0.3, 0.75});
  PolyPath(cr, {-0.28, -0.08, -0.06, -0.08, -0.12, 0.34, -0.34, 0.3});
  Shade(cr, {0.35, 0.18, 0.5});
  PolyPath(cr, {0.3, -0.24, 0.44, -0.12, 0.3, 0.0, 0.22, -0.12});  // crystal tip
  Shade(cr, {0.85, 0.6, 1.0});
  StarPath(cr, 0.1, -0.36, 0.08, 0.03, 4);
  Flat(cr, kWhite);
  StarPath(cr, 0.4, 0.2, 0.06, 0.02, 4);
  Flat(cr, kWhite);
}

// Devices.
void Phone(cairo_t* cr) {
  RoundRect(cr, -0.2, -0.4, 0.4, 0.8, 0.08);
  Shade(cr, kDark);
  RoundRect(cr, -0.16, -0.32, 0.32, 0.58, 0.03);
  Shade(cr, kGlass);
  // The button sits midway between the screen's lower edge at 0.26 and the body's at 0.4.
  CirclePath(cr, 0, 0.33, 0.035);
  Flat(cr, kSteel);
}

void Computer(cairo_t* cr) {
  RoundRect(cr, -0.42, -0.36, 0.84, 0.54, 0.05);
  Shade(cr, kDark);
  RoundRect(cr, -0.36, -0.3, 0.72, 0.42, 0.02);
  Shade(cr, kScreen);
  for (int i = 0; i < 3; ++i) {  // lines of code
    cairo_move_to(cr, -0.28, -0.2 + i * 0.11);
    // The left ends stay aligned while the lengths shrink: 0.4, 0.3, 0.2.
    cairo_line_to(cr, -0.28 + 0.4 - i * 0.1, -0.2 + i * 0.11);
    Line(cr, {0.3, 0.95, 0.6}, 0.04);
  }
  PolyPath(cr, {-0.06, 0.18, 0.06, 0.18, 0.1, 0.3, -0.1, 0.3});
  Shade(cr, kSteel);
  RoundRect(cr, -0.3, 0.3, 0.6, 0.08, 0.03);
  Shade(cr, kSteel);
}

void Earphones(cairo_t* cr) {
  cairo_arc(cr, 0, 0.05, 0.34, M_PI, 2 * M_PI);
  Line(cr, kDark, 0.09);
  // The highlight covers a shorter arc of the same circle, so its ends stay inside the dark
  // headband.
  cairo_arc(cr, 0, 0.05, 0.34, M_PI * 1.1, M_PI * 1.9);
  Line(cr, kSteel, 0.03);
  for (int s : {-1, 1}) {
    // Subtracting half the width, 0.11, centres each cup on an end of the headband. The dark pad
    // below is centred 0.04 further out, mirrored by the sign of s.
    RoundRect(cr, s * 0.34 - 0.11, -0.02, 0.22, 0.34, 0.1);
    Shade(cr, {0.15, 0.72, 0.7});
    RoundRect(cr, s * 0.34 - 0.05 + s * 0.04, 0.04, 0.1, 0.22, 0.05);
    Flat(cr, kDark, 0.7);
  }
}

void Camera(cairo_t* cr) {
  RoundRect(cr, -0.16, -0.3, 0.22, 0.1, 0.03);  // flash bump
  Shade(cr, kDark);
  RoundRect(cr, -0.42, -0.22, 0.84, 0.5, 0.08);
  Shade(cr, kDark);
  CirclePath(cr, 0.02, 0.04, 0.2);
  Shade(cr, kSteel);
  CirclePath(cr, 0.02, 0.04, 0.12);
  Shade(cr, {0.15, 0.35, 0.55});
  // The glint is set up and to the left of the lens centre but stays inside the glass.
  CirclePath(cr, -0.02, 0.0, 0.04);
  Flat(cr, kWhite, 0.8);
  CirclePath(cr, 0.3, -0.12, 0.04);
  Flat(cr, kRed);
}

void Tv(cairo_t* cr) {
  // The antennas start at y -0.2, just below the casing's top edge at -0.22, so the casing drawn
  // next covers their root.
  cairo_move_to(cr, 0, -0.2);
  cairo_line_to(cr, -0.16, -0.44);
  cairo_move_to(cr, 0, -0.2);
  cairo_line_to(cr, 0.18, -0.42);
  Line(cr, kDark, 0.03);
  RoundRect(cr, -0.42, -0.22, 0.84, 0.56, 0.08);
  Shade(cr, {0.45, 0.3, 0.22});
  RoundRect(cr, -0.34, -0.15, 0.52, 0.42, 0.06);
  Shade(cr, kGlass);
  // The knobs are centred between the screen's right edge at 0.18 and the casing's at 0.42.
  CirclePath(cr, 0.3, -0.06, 0.04);
  Flat(cr, kDark);
  CirclePath(cr, 0.3, 0.08, 0.04);
  Flat(cr, kDark);
  cairo_move_to(cr, -0.3, 0.34);
  cairo_line_to(cr, -0.36, 0.44);
  cairo_move_to(cr, 0.3, 0.34);
  cairo_line_to(cr, 0.36, 0.44);
  Line(cr, kDark, 0.04);
}

void Tablet(cairo_t* cr) {
  RoundRect(cr, -0.44, -0.32, 0.88, 0.64, 0.07);
  Shade(cr, {0.85, 0.86, 0.88});
  RoundRect(cr, -0.37, -0.26, 0.74, 0.52, 0.02);
  Shade(cr, kScreen);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {  // app tiles
      RoundRect(cr, -0.3 + i * 0.22, -0.2 + j * 0.2, 0.14, 0.14, 0.03);
      // The blend runs diagonally: i + j goes from 0 at the top left to 3 at the bottom right,
      // giving shares from 0 to 1. If the grid grows, the divisor must become the new largest sum.
      Flat(cr, Mix(kGlass, {0.95, 0.6, 0.3}, (i + j) / 3.0));
    }
}

void ClockFace(cairo_t* cr) {
  for (int s : {-1, 1}) {  // alarm bells
    cairo_arc(cr, s * 0.24, -0.32, 0.12, M_PI, 2 * M_PI);
    // Closing the half circle adds its flat lower side. The bells come before the case, which then
    // overlaps their inner edges.
    cairo_close_path(cr);
    Shade(cr, kBrass);
  }
  CirclePath(cr, 0, 0.04, 0.38);
  Shade(cr, kBrass);
  CirclePath(cr, 0, 0.04, 0.31);
  Shade(cr, kWhite);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    // Every third mark starts further in, at 0.22 instead of 0.25, which makes the 3, 6, 9 and 12
    // o'clock marks longer. All marks end at radius 0.28.
    double r0 = (i % 3 == 0) ? 0.22 : 0.25;
    cairo_move_to(cr, std::cos(a) * r0, 0.04 + std::sin(a) * r0);
    cairo_line_to(cr, std::cos(a) * 0.28, 0.04 + std::sin(a) * 0.28);
    Line(cr, kDark, 0.025);
  }
  cairo_move_to(cr, 0, 0.04);
  cairo_line_to(cr, 0, -0.16);
  cairo_move_to(cr, 0, 0.04);
  cairo_line_to(cr, 0.14, 0.1);
  Line(cr, kDark, 0.04);
  CirclePath(cr, 0, 0.04, 0.03);
  Flat(cr, kRed);
}

// Shapes.
void Circle(cairo_t* cr) {
  CirclePath(cr, 0, 0, 0.36);
  Shade(cr, {0.78, 0.6, 0.98});
  CirclePath(cr, 0, 0, 0.2);
  Shade(cr, {0.95, 0.88, 1.0});
}

void Triangle(cairo_t* cr) {
  PolyPath(cr, {0, -0.4, 0.4, 0.3, -0.4, 0.3});
  Shade(cr, {0.78, 0.6, 0.98});
  // Both triangles have their centroid at y 0.067, so the inner one looks centred; moving one
  // means moving the other.
  PolyPath(cr, {0, -0.14, 0.17, 0.17, -0.17, 0.17});
  Shade(cr, {0.95, 0.88, 1.0});
}

// Instruments.
void Strings(cairo_t* cr, double x0, double y0, double x1, double y1, int n, double gap) {
  for (int i = 0; i < n; ++i) {
    double o = (i - (n - 1) / 2.0) * gap;
    cairo_move_to(cr, x0 + o, y0);
    cairo_line_to(cr, x1 + o, y1);
  }
  Line(cr, kWhite, 0.01, 0.9);
}

void Guitar(cairo_t* cr) {
  cairo_save(cr);
  // The guitar is built upright and the whole of it leans about 34 degrees to the right. The
  // strings have to be drawn before the restore, or they would stand upright across a tilted neck.
  cairo_rotate(cr, 0.6);
  RoundRect(cr, -0.04, -0.5, 0.08, 0.5, 0.02);  // neck
  Shade(cr, {0.4, 0.25, 0.12});
  RoundRect(cr, -0.07, -0.56, 0.14, 0.1, 0.03);
  Shade(cr, kDark);
  CirclePath(cr, 0, 0.04, 0.17);
  cairo_fill(cr);
  CirclePath(cr, 0, 0.25, 0.23);
  CirclePath(cr, 0, 0.04, 0.17);
  Shade(cr, {0.88, 0.5, 0.2});
  CirclePath(cr, 0, 0.1, 0.07);
  Flat(cr, kDark);
  Strings(cr, 0, -0.48, 0, 0.34, 4, 0.02);
  cairo_restore(cr);
}

void Trumpet(cairo_t* cr) {
  PolyPath(cr, {0.12, -0.07, 0.34, -0.2, 0.44, -0.22, 0.44, 0.22, 0.34, 0.2, 0.12, 0.07});  // bell
  Shade(cr, kBrass);
  // The tube runs to x 0.16, past the bell's narrow end at 0.12, so the two overlap.
  RoundRect(cr, -0.44, -0.05, 0.6, 0.1, 0.04);
  Shade(cr, kBrass);
  RoundRect(cr, -0.3, 0.05, 0.44, 0.14, 0.07);  // lower loop
  Line(cr, Darker(kBrass, 0.2), 0.05);
  for (int i = 0; i < 3; ++i) {
    // The valves reach y -0.04, slightly into the tube whose top is at -0.05, so no gap shows
    // beneath them.
    RoundRect(cr, -0.18 + i * 0.1, -0.2, 0.06, 0.16, 0.02);
    Shade(cr, Lighter(kBrass, 0.2));
  }
  RoundRect(cr, -0.5, -0.04, 0.06, 0.08, 0.02);
  Shade(cr, kSteel);
}

void Bass(cairo_t* cr) {
  cairo_save(cr);
  cairo_rotate(cr, 0.6);
  RoundRect(cr, -0.035, -0.56, 0.07, 0.6, 0.02);
  Shade(cr, {0.3, 0.2, 0.1});
  RoundRect(cr, -0.07, -0.62, 0.14, 0.12, 0.03);  // headstock
  Shade(cr, kDark);
  cairo_new_sub_path(cr);  // body with two horns
  // Six curves run clockwise and return to the start at (0, 0), where the neck enters between the
  // horns. Each curve begins where the last one ended, so moving an end point shifts two curves.
  cairo_move_to(cr, 0, 0.0);
  cairo_curve_to(cr, 0.08, -0.02, 0.16, -0.14, 0.2, -0.1);
  cairo_curve_to(cr, 0.26, -0.04, 0.18, 0.08, 0.22, 0.2);
  cairo_curve_to(cr, 0.28, 0.4, 0.05, 0.48, -0.05, 0.46);
  cairo_curve_to(cr, -0.25, 0.44, -0.28, 0.26, -0.2, 0.14);
  cairo_curve_to(cr, -0.14, 0.04, -0.3, -0.1, -0.22, -0.16);
  cairo_curve_to(cr, -0.14, -0.2, -0.08, 0.0, 0, 0.0);
  cairo_close_path(cr);
  Shade(cr, {0.7, 0.12, 0.16});
  RoundRect(cr, -0.035, 0.02, 0.07, 0.14, 0.02);  // pickguard strip
  Flat(cr, kWhite, 0.8);
  RoundRect(cr, -0.08, 0.16, 0.16, 0.05, 0.02);
  Flat(cr, kDark);
  Strings(cr, 0, -0.54, 0, 0.2, 4, 0.016);
  cairo_restore(cr);
}

void Drum(cairo_t* cr) {
  RoundRect(cr, -0.34, -0.12, 0.68, 0.42, 0.05);
  Shade(cr, kRed);
  for (int i = 0; i < 5; ++i) {  // tension cords
    // Five cords start at x -0.3 to 0.3, each leaning 0.075 to the right. The skin is painted
    // after them and covers their upper ends.
    double x = -0.3 + i * 0.15;
    cairo_move_to(cr, x, -0.1);
    cairo_line_to(cr, x + 0.075, 0.28);
  }
  Line(cr, kWhite, 0.02);
  EllipsePath(cr, 0, -0.12, 0.34, 0.1);
  Shade(cr, kWhite);
  // The sticks cross at about y -0.2, close to the far edge of the skin, because each one ends
  // 0.06 beyond the middle.
  cairo_move_to(cr, -0.36, -0.46);
  cairo_line_to(cr, 0.06, -0.16);
  cairo_move_to(cr, 0.36, -0.46);
  cairo_line_to(cr, -0.06, -0.16);
  Line(cr, kWood, 0.04);
}

void Harmonica(cairo_t* cr) {
  RoundRect(cr, -0.46, -0.22, 0.92, 0.44, 0.07);
  Shade(cr, kSteel);
  RoundRect(cr, -0.42, -0.06, 0.84, 0.16, 0.02);
  Shade(cr, {0.3, 0.2, 0.12});
  for (int i = 0; i < 8; ++i) {
    // Eight holes at steps of 0.1 run from x -0.39 to 0.375, inside the comb's -0.42 to 0.42. A
    // wider step or a ninth hole would run over its end.
    RoundRect(cr, -0.39 + i * 0.1, -0.03, 0.065, 0.1, 0.01);
    Flat(cr, kDark);
  }
  cairo_move_to(cr, -0.4, -0.14);
  cairo_line_to(cr, 0.4, -0.14);
  Line(cr, kWhite, 0.025, 0.7);
}

void Violin(cairo_t* cr) {
  cairo_save(cr);
  cairo_rotate(cr, -0.5);
  RoundRect(cr, -0.03, -0.52, 0.06, 0.36, 0.02);
  Shade(cr, kDark);
  cairo_new_sub_path(cr);  // hourglass body
  cairo_move_to(cr, 0, -0.2);
  cairo_curve_to(cr, 0.22, -0.22, 0.2, -0.04, 0.1, 0.02);
  cairo_curve_to(cr, 0.26, 0.08, 0.26, 0.38, 0, 0.38);
  cairo_curve_to(cr, -0.26, 0.38, -0.26, 0.08, -0.1, 0.02);
  cairo_curve_to(cr, -0.2, -0.04, -0.22, -0.22, 0, -0.2);
  cairo_close_path(cr);
  Shade(cr, {0.72, 0.36, 0.14});
  for (int s : {-1, 1}) {  // f-holes
    // Multiplying every x by s mirrors the curve, so the two holes face each other.
    cairo_move_to(cr, s * 0.08, 0.04);
    cairo_curve_to(cr, s * 0.04, 0.1, s * 0.12, 0.16, s * 0.08, 0.22);
  }
  Line(cr, kDark, 0.02);
  Strings(cr, 0, -0.5, 0, 0.3, 4, 0.012);
  // The bow slants across the violin in the icon's own frame, so the tilt has to be undone before
  // it is drawn.
  cairo_restore(cr);
  cairo_move_to(cr, -0.44, 0.3);  // bow
  cairo_line_to(cr, 0.4, -0.3);
  Line(cr, kWood, 0.03);
  cairo_move_to(cr, -0.42, 0.34);
  cairo_line_to(cr, 0.42, -0.26);
  Line(cr, kWhite, 0.015);
}

void Piano(cairo_t* cr) {
  RoundRect(cr, -0.46, -0.34, 0.92, 0.2, 0.04);  // lid
  Shade(cr, kDark);
  RoundRect(cr, -0.46, -0.16, 0.92, 0.46, 0.03);
  Shade(cr, kWhite);
  for (int i = 1; i < 7; ++i) {
    // Six dividers make seven white keys, each 0.92 / 7 or about 0.131 wide. The product with 0.92
    // is taken first, so the division is not an integer one.
    cairo_move_to(cr, -0.46 + i * 0.92 / 7, -0.16);
    cairo_line_to(cr, -0.46 + i * 0.92 / 7, 0.3);
  }
  Line(cr, {0.6, 0.6, 0.6}, 0.012);
  // Black keys sit on the dividers, less half their width of 0.08. Divider 3 has none, which gives
  // the groups of two and three of an octave starting at C.
  for (int i : {1, 2, 4, 5, 6}) {
    RoundRect(cr, -0.46 + i * 0.92 / 7 - 0.04, -0.16, 0.08, 0.26, 0.01);
    Flat(cr, kDark);
  }
}

void Synthesizer(cairo_t* cr) {
  RoundRect(cr, -0.48, -0.3, 0.96, 0.6, 0.05);
  Shade(cr, {0.25, 0.22, 0.35});
  for (int i = 0; i < 4; ++i) {  // knobs
    CirclePath(cr, -0.34 + i * 0.14, -0.16, 0.045);
    Shade(cr, {0.95, 0.45, 0.8});
  }
  RoundRect(cr, 0.14, -0.22, 0.26, 0.12, 0.02);  // display
  Shade(cr, {0.3, 0.95, 0.85});
  RoundRect(cr, -0.42, 0.0, 0.84, 0.24, 0.02);
  Flat(cr, kWhite);
  for (int i = 1; i < 10; ++i) {
    cairo_move_to(cr, -0.42 + i * 0.084, 0.0);
    cairo_line_to(cr, -0.42 + i * 0.084, 0.24);
  }
  Line(cr, {0.5, 0.5, 0.55}, 0.01);
  // Ten white keys run from C to the E of the next octave, so dividers 3 and 7, between E and F
  // and between B and C, get no black key.
  for (int i : {1, 2, 4, 5, 6, 8, 9}) {
    RoundRect(cr, -0.42 + i * 0.084 - 0.022, 0.0, 0.044, 0.14, 0.005);
    Flat(cr, kDark);
  }
}

// Planets.
void Sphere(cairo_t* cr, double r, Rgb c) {
  // The light circle lies wholly inside the outer one, so the gradient covers the full disc. For r
  // = 0.36 it is centred at (-0.126, -0.126) with radius 0.036.
  cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.35, -r * 0.35, r * 0.1, 0, 0, r);
  Rgb hi = Lighter(c, 0.4), lo = Darker(c, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  CirclePath(cr, 0, 0, r);
  cairo_set_source(cr, g);
  // The fill keeps the path because the rim below strokes the same circle.
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so releasing ours here leaks nothing and
  // leaves the source usable.
  cairo_pattern_destroy(g);
  Rgb edge = Darker(c, 0.6);
  SetColor(cr, edge, 0.6);
  cairo_set_line_width(cr, 0.025);
  cairo_stroke(cr);
}

// Clips to a sphere so bands and spots stay inside it.
void InSphere(cairo_t* cr, double r) {
  CirclePath(cr, 0, 0, r);
  cairo_clip(cr);
}

// Adds half of a tilted ellipse: the lower half when front is true, the upper half otherwise. A
// planet calls it once before its Sphere and once after, so the ring seems to pass behind and then
// in front of the ball.
void Ring(cairo_t* cr, double rx, double ry, double angle, Rgb c, bool front) {
  cairo_save(cr);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  if (front) cairo_arc(cr, 0, 0, 1, 0, M_PI);
  else cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  // Path points are already transformed when added, so the ellipse survives this restore. Stroking
  // under the uneven scale instead would make the line thick in one direction and thin in the
  // other.
  cairo_restore(cr);
  Line(cr, c, 0.06);
}

void Uranus(cairo_t* cr) {
  // The ring is narrow and tall: at 0.46 it stands out above and below the ball of radius 0.3, but
  // at 0.14 it stays within its sides.
  Ring(cr, 0.14, 0.46, 0.2, {0.7, 0.9, 0.95}, false);
  Sphere(cr, 0.3, {0.45, 0.82, 0.85});
  Ring(cr, 0.14, 0.46, 0.2, {0.7, 0.9, 0.95}, true);
}

void Mars(cairo_t* cr) {
  Sphere(cr, 0.36, {0.85, 0.36, 0.18});
  cairo_save(cr);
  InSphere(cr, 0.36);
  // The first entry names std::tuple so that the loop can deduce the list's type; the others are
  // plain braces converted to it. Each holds a crater's centre and radius.
  for (auto [x, y, r] : {std::tuple{-0.12, -0.1, 0.07}, {0.14, 0.08, 0.05}, {-0.02, 0.2, 0.06}}) {
    CirclePath(cr, x, y, r);
    Flat(cr, {0.6, 0.2, 0.1}, 0.7);
  }
  cairo_restore(cr);
}

void Saturn(cairo_t* cr) {
  Ring(cr, 0.48, 0.13, -0.25, {0.9, 0.78, 0.5}, false);
  Sphere(cr, 0.27, {0.92, 0.76, 0.42});
  cairo_save(cr);
  InSphere(cr, 0.27);
  // The band is wider than the ball and relies on the clip to give it rounded ends. The front half
  // of the ring follows the restore because it must reach outside the ball.
  cairo_rectangle(cr, -0.3, -0.03, 0.6, 0.06);
  Flat(cr, {0.75, 0.55, 0.3}, 0.6);
  cairo_restore(cr);
  Ring(cr, 0.48, 0.13, -0.25, {0.95, 0.85, 0.6}, true);
}

void Earth(cairo_t* cr) {
  Sphere(cr, 0.36, {0.2, 0.45, 0.9});
  cairo_save(cr);
  InSphere(cr, 0.36);
  PolyPath(cr, {-0.3, -0.2, -0.1, -0.28, 0.0, -0.12, -0.12, 0.0, -0.2, 0.14, -0.34, 0.04});
  Flat(cr, {0.3, 0.7, 0.3});
  PolyPath(cr, {0.06, 0.04, 0.26, -0.06, 0.34, 0.14, 0.16, 0.3, 0.08, 0.18});
  Flat(cr, {0.3, 0.7, 0.3});
  // The ice cap reaches up to y -0.4, beyond the ball's edge at -0.36, and the clip trims it to
  // the curve.
  EllipsePath(cr, 0.0, -0.34, 0.2, 0.06);
  Flat(cr, kWhite, 0.9);
  cairo_restore(cr);
}

void Neptune(cairo_t* cr) {
  Sphere(cr, 0.36, {0.15, 0.3, 0.85});
  cairo_save(cr);
  InSphere(cr, 0.36);
  cairo_rectangle(cr, -0.4, -0.14, 0.8, 0.05);
  Flat(cr, {0.35, 0.55, 0.95}, 0.7);
  cairo_rectangle(cr, -0.4, 0.14, 0.8, 0.04);
  Flat(cr, {0.35, 0.55, 0.95}, 0.7);
  EllipsePath(cr, 0.1, 0.02, 0.09, 0.05);
  Flat(cr, {0.08, 0.12, 0.4});
  cairo_restore(cr);
}

void Jupiter(cairo_t* cr) {
  Sphere(cr, 0.38, {0.85, 0.65, 0.45});
  cairo_save(cr);
  InSphere(cr, 0.38);
  // Each pair is a band's top edge and height, so the first covers y -0.22 to -0.16.
  for (auto [y, h] : {std::pair{-0.22, 0.06}, {-0.06, 0.08}, {0.12, 0.06}, {0.26, 0.05}}) {
    cairo_rectangle(cr, -0.4, y, 0.8, h);
    Flat(cr, {0.65, 0.4, 0.25}, 0.6);
  }
  // The spot overlaps the band at y 0.12 to 0.18 and so has to be painted after the bands.
  EllipsePath(cr, 0.12, 0.17, 0.1, 0.06);
  Flat(cr, {0.8, 0.25, 0.15});
  cairo_restore(cr);
}

void Sun(cairo_t* cr) {
  Glow(cr, 0, 0, 0.5, {1.0, 0.7, 0.2}, 0.6);
  StarPath(cr, 0, 0, 0.46, 0.3, 12);
  Shade(cr, {1.0, 0.62, 0.12});
  // The disc's radius of 0.28 is just under the star's inner radius of 0.3, so a thin orange rim
  // remains between the rays.
  CirclePath(cr, 0, 0, 0.28);
  Shade(cr, {1.0, 0.85, 0.3});
}

// Rows are grouped by family, and within a family the number after it never falls. The name and
// the function need not match: "deagle" draws Magnum and "brass" draws Trumpet, so look a drawing
// up here rather than by name. A new row needs its function defined above; the count follows by
// itself.
const Kind kKinds[] = {
    {"rifle", Family::Gun, 1, Rifle, {1.0, 0.85, 0.4}},
    {"grenade", Family::Gun, 2, Grenade, {0.5, 0.75, 0.3}},
    {"deagle", Family::Gun, 2, Magnum, {1.0, 0.8, 0.35}},
    {"magun", Family::Gun, 3, Minigun, {1.0, 0.7, 0.3}},
    {"shotgun", Family::Gun, 3, Shotgun, {1.0, 0.6, 0.3}},
    {"sniper", Family::Gun, 4, Sniper, {0.9, 0.95, 1.0}},
    {"magicgun", Family::Gun, 5, MagicGun, {0.85, 0.5, 1.0}},
    {"phone", Family::Device, 1, Phone, {0.4, 0.9, 1.0}},
    {"computer", Family::Device, 2, Computer, {0.3, 0.95, 0.6}},
    {"earphone", Family::Device, 2, Earphones, {0.3, 0.85, 0.8}},
    {"camera", Family::Device, 3, Camera, {1.0, 1.0, 1.0}},
    {"tv", Family::Device, 3, Tv, {0.5, 0.9, 0.95}},
    {"ipad", Family::Device, 4, Tablet, {0.5, 0.8, 1.0}},
    {"clock", Family::Device, 5, ClockFace, {1.0, 0.85, 0.3}},
    {"round", Family::Shape, 1, Circle, {0.8, 0.6, 1.0}},
    {"triangle", Family::Shape, 1, Triangle, {0.8, 0.6, 1.0}},
    {"guitar", Family::Instrument, 1, Guitar, {1.0, 0.6, 0.25}},
    {"brass", Family::Instrument, 1, Trumpet, {1.0, 0.8, 0.3}},
    {"bass", Family::Instrument, 2, Bass, {0.9, 0.25, 0.3}},
    {"drum", Family::Instrument, 2, Drum, {0.95, 0.35, 0.3}},
    {"harmonica", Family::Instrument, 3, Harmonica, {0.75, 0.85, 1.0}},
    {"violin", Family::Instrument, 3, Violin, {0.95, 0.55, 0.3}},
    {"piano", Family::Instrument, 4, Piano, {0.95, 0.95, 0.95}},
    {"elecmusic", Family::Instrument, 4, Synthesizer, {0.95, 0.45, 0.85}},
    {"uranus", Family::Planet, 1, Uranus, {0.5, 0.9, 0.95}},
    {"mars", Family::Planet, 2, Mars, {0.95, 0.4, 0.2}},
    {"saturn", Family::Planet, 3, Saturn, {0.95, 0.8, 0.45}},
    {"earth", Family::Planet, 4, Earth, {0.3, 0.6, 1.0}},
    {"neptune", Family::Planet, 4, Neptune, {0.3, 0.45, 1.0}},
    {"jupiter", Family::Planet, 5, Jupiter, {0.9, 0.6, 0.4}},
    {"sun", Family::Planet, 5, Sun, {1.0, 0.7, 0.2}},
};

}  // namespace

// Returns the table itself, not a copy, and writes its length, now 31, to count. The array lives
// as long as the program, so the caller must not free it, and valid indices run from 0 to count -
// 1.
const Kind* Kinds(int& count) {
  count = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));
  return kKinds;
}

}  // namespace td::art
