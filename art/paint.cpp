/*
 * Turns colours and simple shapes into cairo calls that painters combine. The path functions add a
 * closed sub-path without clearing what is already there, so several shapes can go into one fill.
 * Shade, Flat and Line then paint the pending path and leave it empty, so a shape that needs two
 * passes is built twice. Glow adds its own circle and fills it, so it expects no pending path.
 * Shade takes its edge width from per-thread state that SetOutline writes and that stays set from
 * one sprite to the next.
 */
#include "art/paint.h"

#include <cmath>

namespace td::art {

namespace {
thread_local double g_outline = 0.03;  // sprites are drawn on several threads
}

// t is not clamped: 0 gives a, 1 gives b, and 0.28 towards white turns 0.5 into 0.64.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void SetOutline(double width) { g_outline = width; }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so opposite corners can't overlap: 0.15 by 0.56
  // allows at most 0.075.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // The matrix turns the unit circle into the ellipse, and restoring it before painting keeps a
  // later stroke evenly wide. Neither radius may be zero.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The quarter turn back puts the first tip at the top; 5 points give 10 corners, 36 degrees
    // apart.
    double a = angle - M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void PolyPath(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_sub_path(cr);
  const double* p = xy.begin();
  for (size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

void Shade(cairo_t* cr, Rgb c, double alpha) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb top = Lighter(c, 0.28), bottom = Darker(c, 0.12);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, g);
  // Keeps the path for the edge stroke below, which then clears it.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Rgb edge = Darker(c, 0.55);
  cairo_set_source_rgba(cr, edge.r, edge.g, edge.b, 0.75 * alpha);
  cairo_set_line_width(cr, g_outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Flat(cairo_t* cr, Rgb c, double alpha) {
  SetColor(cr, c, alpha);
  cairo_fill(cr);
}

void Line(cairo_t* cr, Rgb c, double width, double alpha) {
  SetColor(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  CirclePath(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

Rgb FamilyColor(Family f) {
  switch (f) {
    case Family::Gun: return {0.30, 0.46, 0.68};         // steel blue
    case Family::Device: return {0.10, 0.58, 0.58};      // teal
    case Family::Shape: return {0.55, 0.35, 0.80};       // violet
    case Family::Instrument: return {0.90, 0.66, 0.20};  // warm gold
    case Family::Planet: return {0.32, 0.18, 0.46};      // deep purple (orange accents)
  }
  return {};
}

Rgb TierColor(int tier) {
  switch (tier) {
    case 1: return {0.62, 0.64, 0.68};
    case 2: return {0.30, 0.70, 0.35};
    case 3: return {0.25, 0.52, 0.90};
    case 4: return {0.62, 0.32, 0.85};
    default: return {0.95, 0.72, 0.15};
  }
}

}  // namespace td::art
