#pragma once
// Shared drawing vocabulary of the art: colours, path shapes and the one shading style (flat
// colour, light top-to-bottom gradient, soft darker outline) every painter uses.
#include <cairo.h>

#include <map>
#include <string>

namespace td::art {

struct Rgb {
  double r = 1, g = 1, b = 1;
};

Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
inline Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
void SetColor(cairo_t* cr, Rgb c, double alpha = 1);

// Paths (they start a new sub-path; the caller fills or strokes).
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void CirclePath(cairo_t* cr, double cx, double cy, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle = 0);
void PolyPath(cairo_t* cr, std::initializer_list<double> xy);  // closed polygon of x, y pairs

// Fills the current path in the house style and clears it. The gradient spans the path's extents.
void Shade(cairo_t* cr, Rgb c, double alpha = 1);
// Fills flat with no outline (small details, highlights).
void Flat(cairo_t* cr, Rgb c, double alpha = 1);
// Strokes the current path with round caps.
void Line(cairo_t* cr, Rgb c, double width, double alpha = 1);
// A soft radial glow around a point.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// Outline width used by Shade, in the painter's units.
void SetOutline(double width);

// Family colours: towers, cards and bonds of one family share them.
enum class Family { Gun, Device, Shape, Instrument, Planet };
Rgb FamilyColor(Family f);
Rgb TierColor(int tier);

// What a name draws: one painter and its parameters.
struct Recipe;
using Painter = void (*)(cairo_t*, const Recipe&);
struct Recipe {
  Painter paint = nullptr;
  double w = 1, h = 1;  // world units
  int kind = 0;         // index into the painter's own table
  int star = 0;
  int frame = 0, frames = 1;
  Rgb color;
  // Pixels per world unit times this: a picture shown larger than its world size (an item icon
  // in the offer panel, the range circle around a tower) is drawn finer, so it stays crisp.
  double detail = 1;
};

// Every sprite name the game can draw.
const std::map<std::string, Recipe>& Catalog();

// Kind icons, drawn centred on (0, 0) in a box of side 1.
using IconFn = void (*)(cairo_t*);
struct Kind {
  const char* id;  // as in sprite names: tower_<id>_1, card_<id>, proj_<id>
  Family family;
  int tier;
  IconFn icon;
  Rgb accent;  // the kind's own colour for its shots
};
const Kind* Kinds(int& count);

}  // namespace td::art
