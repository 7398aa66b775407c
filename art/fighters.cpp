// Fighters: the little units a summoning tower sends out, drawn in their tower family's colours,
// with walk, hold and rest cycles, the badge with their tower's stars and their explosion.
#include <cmath>

#include "art/painters.h"

namespace td::art {

namespace {

const Rgb kDark{0.14, 0.14, 0.18}, kWhite{0.97, 0.97, 0.95}, kGlass{0.08, 0.12, 0.14};

const FighterLook kFighters[] = {
    {"tv", Family::Device},
    {"earth", Family::Planet, 2.0},  // shown at a third of its size
};

// Where a fighter's frame puts it: the cycle's phase and how it bobs, leans, swings its legs and
// wobbles its antennas.
struct FighterPose {
  Anim anim = Anim::Walk;
  double t = 0;
  double bob = 0, lean = 0, swing = 0, wobble = 0, shake = 0;
  bool blink = false;
};

FighterPose PoseOf(const Recipe& s) {
  FighterPose p;
  p.anim = static_cast<Anim>(s.star);
  p.t = s.frames > 1 ? static_cast<double>(s.frame) / s.frames : 0;
  const double wave = std::sin(2 * M_PI * p.t);
  switch (p.anim) {
    case Anim::Walk:
      p.swing = wave;
      p.bob = -std::abs(wave) * 0.025;
      p.wobble = std::sin(2 * M_PI * p.t + 0.8) * 0.18;
      break;
    case Anim::Attack:  // holding an enemy: braced forward, shaking under its blows
      p.lean = -0.16;
      p.shake = std::sin(4 * M_PI * p.t) * 0.012;
      p.wobble = std::sin(4 * M_PI * p.t) * 0.3;
      break;
    default:  // resting at home: a slow sway and a blink
      p.wobble = wave * 0.08;
      p.blink = s.frame == 2;
      break;
  }
  return p;
}

// A television on two legs, facing left: antennas on top, knobs on its right side, its face on
// the screen.
void PaintTv(cairo_t* cr, const Recipe& s, const FighterPose& p) {
  const Rgb body = FamilyColor(Family::Device);
  const double w = s.w, h = s.h;
  const double ground = h * 0.95;
  EllipsePath(cr, w * 0.5, ground - h * 0.02, w * 0.3, h * 0.05);  // shadow
  Flat(cr, {0, 0, 0}, 0.25);

  // Legs, swinging while it walks and planted apart while it holds.
  for (int side : {-1, 1}) {
    const double spread = p.anim == Anim::Attack ? 0.2 : 0.12;
    const double hipX = w * (0.5 + side * 0.1), hipY = h * 0.72;
    const double footX = w * (0.5 + side * spread) + side * p.swing * w * 0.06, footY = ground - h * 0.04;
    cairo_move_to(cr, hipX, hipY + p.bob);
    cairo_line_to(cr, footX, footY - (p.anim == Anim::Walk ? std::max(0.0, -side * p.swing) * h * 0.05 : 0));
    Line(cr, Darker(body, 0.55), w * 0.05);
    EllipsePath(cr, footX - w * 0.025, footY, w * 0.06, h * 0.03);
    Shade(cr, kDark);
  }

  cairo_save(cr);
  cairo_translate(cr, w * 0.5 + p.shake * w, h * 0.72 + p.bob);
  cairo_rotate(cr, p.lean);
  cairo_translate(cr, -w * 0.5, -h * 0.72);

  // Arms: at its sides while walking, both pushed forward while holding.
  for (int side : {-1, 1}) {
    const double shoulderX = w * (0.5 + side * 0.3), shoulderY = h * 0.52;
    double handX = shoulderX + side * w * 0.05, handY = shoulderY + h * 0.1 - side * p.swing * h * 0.03;
    if (p.anim == Anim::Attack) {
      handX = w * (0.02 + (side > 0 ? 0.06 : 0));
      handY = shoulderY - h * (side > 0 ? 0.02 : 0.06);
    }
    cairo_move_to(cr, shoulderX, shoulderY);
    cairo_line_to(cr, handX, handY);
    Line(cr, Darker(body, 0.45), w * 0.045);
    CirclePath(cr, handX, handY, w * 0.035);
    Shade(cr, Lighter(body, 0.2));
  }

  // Antennas in a V, their tips wobbling.
  const double topX = w * 0.5, topY = h * 0.24;
  for (int side : {-1, 1}) {
    const double a = -M_PI / 2 + side * (0.55 + p.wobble * side);
    const double tipX = topX + std::cos(a) * h * 0.2, tipY = topY + std::sin(a) * h * 0.2;
    cairo_move_to(cr, topX, topY);
    cairo_line_to(cr, tipX, tipY);
    Line(cr, kDark, w * 0.02);
    CirclePath(cr, tipX, tipY, w * 0.025);
    Shade(cr, p.anim == Anim::Attack ? Rgb{1.0, 0.45, 0.3} : Lighter(body, 0.5));
  }
  EllipsePath(cr, topX, topY + h * 0.01, w * 0.07, h * 0.035);
  Shade(cr, Darker(body, 0.3));

  // The casing and its screen, set to the left of the knobs.
  RoundRect(cr, w * 0.17, h * 0.25, w * 0.66, h * 0.5, w * 0.08);
  Shade(cr, body);
  RoundRect(cr, w * 0.22, h * 0.3, w * 0.44, h * 0.39, w * 0.07);
  Shade(cr, kGlass);
  const double sx = w * 0.44, sy = h * 0.495;  // the screen's centre
  Glow(cr, sx, sy, w * 0.2, p.anim == Anim::Attack ? Rgb{1.0, 0.5, 0.4} : Rgb{0.5, 1.0, 0.9}, 0.35);
  for (int k = 0; k < 2; ++k) {  // knobs
    CirclePath(cr, w * 0.74, h * (0.38 + 0.12 * k), w * 0.035);
    Shade(cr, Lighter(body, 0.55));
  }
  cairo_move_to(cr, w * 0.7, h * 0.63);  // speaker grille
  cairo_line_to(cr, w * 0.78, h * 0.63);
  Line(cr, Darker(body, 0.45), w * 0.015);

  // The face, looking left.
  const Rgb face = p.anim == Anim::Attack ? Rgb{1.0, 0.75, 0.7} : Rgb{0.75, 1.0, 0.95};
  for (int k = 0; k < 2; ++k) {
    const double ex = sx - w * 0.1 + k * w * 0.12, ey = sy - h * 0.04;
    if (p.blink) {
      cairo_move_to(cr, ex - w * 0.03, ey);
      cairo_line_to(cr, ex + w * 0.03, ey);
      Line(cr, face, w * 0.018);
      continue;
    }
    EllipsePath(cr, ex, ey, w * 0.035, h * 0.045);
    Flat(cr, face);
    CirclePath(cr, ex - w * 0.012, ey + h * 0.005, w * 0.016);
    Flat(cr, kGlass);
    if (p.anim == Anim::Attack) {  // frowning brows
      cairo_move_to(cr, ex - w * 0.04, ey - h * (k == 0 ? 0.07 : 0.05));
      cairo_line_to(cr, ex + w * 0.04, ey - h * (k == 0 ? 0.05 : 0.07));
      Line(cr, face, w * 0.015);
    }
  }
  if (p.anim == Anim::Attack) {  // gritted teeth and the static of its blows
    RoundRect(cr, sx - w * 0.09, sy + h * 0.05, w * 0.14, h * 0.045, w * 0.01);
    Flat(cr, face);
    for (int k = 0; k < 3; ++k) {
      const double y = h * (0.33 + 0.11 * k) + std::fmod(p.t * 3 + k * 0.37, 1.0) * h * 0.04;
      cairo_move_to(cr, w * 0.25, y);
      cairo_line_to(cr, w * 0.63, y);
      Line(cr, kWhite, h * 0.008, 0.35);
    }
  } else {
    cairo_arc(cr, sx - w * 0.04, sy + h * 0.045, w * 0.05, 0.3, M_PI - 0.3);
    Line(cr, face, w * 0.015);
  }
  cairo_restore(cr);
}

}  // namespace

const FighterLook* FighterLooks(int* count) {
  if (count) *count = static_cast<int>(sizeof(kFighters) / sizeof(kFighters[0]));
  return kFighters;
}

void PaintFighter(cairo_t* cr, const Recipe& s) {
  SetOutline(s.w * 0.025);
  PaintTv(cr, s, PoseOf(s));
}

// A pill in the fighter's family colour carrying one star per star of its tower; three gold.
void PaintFighterStar(cairo_t* cr, const Recipe& s) {
  const Rgb c = FamilyColor(kFighters[s.kind].family);
  const int stars = s.star;
  const double h = s.h, size = h * 0.32, cy = h / 2;
  SetOutline(h * 0.06);
  const double half = stars * size * 0.95 + size * 0.55;
  RoundRect(cr, s.w / 2 - half, cy - h * 0.44, half * 2, h * 0.88, h * 0.44);
  Shade(cr, Darker(c, 0.25), 0.9);
  const Rgb star = stars >= 3 ? Rgb{1.0, 0.8, 0.2} : Rgb{0.9, 0.95, 1.0};
  for (int i = 0; i < stars; ++i) {
    const double x = s.w / 2 + (i - (stars - 1) / 2.0) * size * 1.9;
    StarPath(cr, x, cy, size, size * 0.45, 5);
    Shade(cr, star);
  }
}

// The explosion: a white-hot flash in its family colour that fills the blast's reach and fades,
// its edge a bright ring, with sparks and shards of its screen flying out.
void PaintFighterBoom(cairo_t* cr, const Recipe& s) {
  const Rgb c = Lighter(FamilyColor(kFighters[s.kind].family), 0.25);
  const double k = s.frames > 1 ? static_cast<double>(s.frame) / (s.frames - 1) : 1;
  const double cx = s.w / 2, cy = s.h / 2, edge = s.w / 2 * 0.96;
  const double fade = 1 - 0.8 * k;
  const double reach = edge * (0.55 + 0.45 * k);
  CirclePath(cr, cx, cy, reach);
  Flat(cr, c, 0.45 * fade);
  Glow(cr, cx, cy, reach, Lighter(c, 0.4), 0.9 * fade);
  Glow(cr, cx, cy, edge * (0.5 - 0.25 * k), {1.0, 0.95, 0.7}, 1.0 - 0.9 * k);
  CirclePath(cr, cx, cy, reach);
  Line(cr, Lighter(c, 0.6), edge * (0.07 - 0.05 * k), 0.95 * fade);
  for (int i = 0; i < 12; ++i) {  // sparks
    const double a = i * M_PI / 6 + 0.15;
    const double r0 = edge * (0.2 + 0.5 * k), r1 = r0 + edge * 0.25 * (1 - k) + edge * 0.05;
    cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
    cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
    Line(cr, {1.0, 0.9, 0.55}, edge * 0.03, fade);
  }
  SetOutline(edge * 0.02);
  for (int i = 0; i < 8; ++i) {  // shards of the screen
    const double a = i * M_PI / 4 + 0.4;
    const double r = edge * (0.15 + 0.7 * k);
    const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r, sz = edge * 0.1 * (1 - 0.4 * k);
    PolyPath(cr, {x - sz, y - sz * 0.6, x + sz, y - sz * 0.2, x - sz * 0.2, y + sz});
    Shade(cr, i % 2 ? Mix(kGlass, c, 0.3) : Lighter(c, 0.5), fade);
  }
}

}  // namespace td::art
