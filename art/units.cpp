// Towers, cards, shots and enemies: the painters for everything that stands or moves on the board.
#include <cmath>

#include "art/painters.h"

namespace td::art {

namespace {

const Rgb kDark{0.14, 0.14, 0.18}, kWhite{0.97, 0.97, 0.95}, kGold{1.0, 0.78, 0.22};

void Icon(cairo_t* cr, IconFn icon, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  SetOutline(0.03);
  icon(cr);
  cairo_restore(cr);
}

// The base each family's towers stand on: one silhouette per family.
void FamilyBase(cairo_t* cr, Family f, double cx, double cy, double r) {
  Rgb c = FamilyColor(f);
  switch (f) {
    case Family::Gun: {  // hexagon
      cairo_new_sub_path(cr);
      for (int i = 0; i < 6; ++i) cairo_line_to(cr, cx + r * std::cos(i * M_PI / 3), cy + r * std::sin(i * M_PI / 3));
      cairo_close_path(cr);
      break;
    }
    case Family::Device: RoundRect(cr, cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8, r * 0.35); break;
    case Family::Shape: PolyPath(cr, {cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy}); break;
    case Family::Instrument: {  // scalloped disc
      cairo_new_sub_path(cr);
      for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_arc(cr, cx + r * 0.86 * std::cos(a), cy + r * 0.86 * std::sin(a), r * 0.22, a - M_PI / 2, a + M_PI / 2);
      }
      cairo_close_path(cr);
      break;
    }
    case Family::Planet: CirclePath(cr, cx, cy, r); break;
  }
  Shade(cr, c);
  if (f == Family::Planet) {  // orange orbit line around the dark disc
    EllipsePath(cr, cx, cy, r * 0.8, r * 0.8);
    Line(cr, {0.95, 0.55, 0.2}, r * 0.05, 0.8);
  } else if (f == Family::Instrument) {  // a dark well, so brass and gold icons stand out
    CirclePath(cr, cx, cy, r * 0.72);
    Flat(cr, Darker(c, 0.55), 0.8);
  } else {
    CirclePath(cr, cx, cy, r * 0.7);
    Flat(cr, Lighter(c, 0.55), 0.35);
  }
}

void StarBadges(cairo_t* cr, int stars, double cx, double y, double size) {
  if (stars < 2) return;
  Rgb c = stars >= 3 ? Rgb{1.0, 0.8, 0.2} : Rgb{0.85, 0.88, 0.95};
  double half = stars * size * 0.95 + size * 0.4;  // a dark pill so the stars read on any base
  RoundRect(cr, cx - half, y - size * 1.25, half * 2, size * 2.4, size * 1.2);
  Flat(cr, kDark, 0.75);
  for (int i = 0; i < stars; ++i) {
    double x = cx + (i - (stars - 1) / 2.0) * size * 1.9;
    StarPath(cr, x, y, size, size * 0.45, 5);
    Shade(cr, c);
  }
}

}  // namespace

void PaintTower(cairo_t* cr, const Recipe& s) {
  int n;
  const Kind& k = Kinds(n)[s.kind];
  SetOutline(0.025);
  if (s.star >= 3) Glow(cr, 0.5, 0.5, 0.5, {1.0, 0.85, 0.3}, 0.5);
  FamilyBase(cr, k.family, 0.5, 0.5, 0.42);
  Icon(cr, k.icon, 0.5, 0.47, s.star >= 2 ? 0.62 : 0.66);
  SetOutline(0.02);
  StarBadges(cr, s.star, 0.5, 0.88, 0.07);
}

void PaintCard(cairo_t* cr, const Recipe& s) {
  int n;
  const Kind& k = Kinds(n)[s.kind];
  Rgb fam = FamilyColor(k.family), tier = TierColor(k.tier);
  SetOutline(0.04);
  RoundRect(cr, 0.05, 0.05, 2.9, 2.9, 0.25);
  Shade(cr, tier);
  RoundRect(cr, 0.16, 0.16, 2.68, 2.68, 0.18);
  Shade(cr, Darker(fam, 0.45));
  Glow(cr, 1.5, 1.12, 1.0, Lighter(fam, 0.3), 0.8);
  CirclePath(cr, 1.5, 1.12, 0.82);
  Shade(cr, fam);
  Icon(cr, k.icon, 1.5, 1.1, 1.38);
  RoundRect(cr, 0.16, 2.08, 2.68, 0.76, 0.14);  // band under the name and cost texts
  Flat(cr, kDark, 0.55);
}

void PaintTierBadge(cairo_t* cr, const Recipe& s) {
  Rgb c = TierColor(s.kind);
  SetOutline(0.03);
  PolyPath(cr, {0.25, 0.03, 0.47, 0.25, 0.25, 0.47, 0.03, 0.25});
  Shade(cr, c);
  PolyPath(cr, {0.25, 0.1, 0.36, 0.25, 0.25, 0.4, 0.14, 0.25});
  Flat(cr, Lighter(c, 0.5), 0.7);
}

// The colour-blind mark of a tier: a shape of its own (circle, triangle, square, diamond, star)
// in the tier's colour, so tiers read apart without telling the colours apart.
void PaintTierMark(cairo_t* cr, const Recipe& s) {
  Rgb c = TierColor(s.kind);
  const double w = s.w, cx = w / 2, cy = w / 2, r = w * 0.44;
  SetOutline(w * 0.07);
  switch (s.kind) {
    case 1: CirclePath(cr, cx, cy, r * 0.9); break;
    case 2: PolyPath(cr, {cx, cy - r, cx + r * 0.95, cy + r * 0.75, cx - r * 0.95, cy + r * 0.75}); break;
    case 3: PolyPath(cr, {cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8, cx - r * 0.8, cy + r * 0.8}); break;
    case 4: PolyPath(cr, {cx, cy - r, cx + r * 0.8, cy, cx, cy + r, cx - r * 0.8, cy}); break;
    default: StarPath(cr, cx, cy, r, r * 0.45, 5); break;
  }
  Shade(cr, c);
}

// A copies-owned pip on a shop card: a gold disc for a piece owned, an empty ring for one missing
// (filled and hollow read apart without colour too).
void PaintCardPip(cairo_t* cr, const Recipe& s) {
  const double w = s.w, cx = w / 2, cy = w / 2;
  if (s.kind) {
    SetOutline(w * 0.08);
    CirclePath(cr, cx, cy, w * 0.4);
    Shade(cr, kGold);
  } else {
    CirclePath(cr, cx, cy, w * 0.4);
    Flat(cr, kDark, 0.55);
    CirclePath(cr, cx, cy, w * 0.34);
    Line(cr, {0.85, 0.85, 0.9}, w * 0.09);
  }
}

// Shots fly to the right; the renderer turns them.
void PaintProjectile(cairo_t* cr, const Recipe& s) {
  int n;
  const Kind& k = Kinds(n)[s.kind];
  bool skill = s.star != 0;
  double w = s.w, h = s.h, cx = w / 2, cy = h / 2, r = h * 0.3;
  SetOutline(h * 0.05);
  Glow(cr, cx, cy, h * 0.5, k.accent, skill ? 0.8 : 0.55);
  switch (k.family) {
    case Family::Gun:
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + r * 0.6, cy, r * 0.55, -M_PI / 2, M_PI / 2);
      cairo_line_to(cr, cx - r * 1.1, cy + r * 0.55);
      cairo_line_to(cr, cx - r * 1.1, cy - r * 0.55);
      cairo_close_path(cr);
      Shade(cr, skill ? k.accent : Rgb{0.95, 0.75, 0.3});
      break;
    case Family::Device:
      CirclePath(cr, cx, cy, r);
      Shade(cr, k.accent);
      CirclePath(cr, cx, cy, r * 0.45);
      Flat(cr, kWhite, 0.9);
      break;
    case Family::Shape:
      StarPath(cr, cx, cy, r * 1.1, r * 0.5, skill ? 6 : 4);
      Shade(cr, k.accent);
      break;
    case Family::Instrument: {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, h * 0.8, h * 0.8);
      SetOutline(0.05);
      EllipsePath(cr, -0.12, 0.22, 0.16, 0.12, -0.4);
      Shade(cr, k.accent);
      cairo_move_to(cr, 0.02, 0.2);
      cairo_line_to(cr, 0.02, -0.36);
      cairo_line_to(cr, 0.28, -0.24);
      Line(cr, Darker(k.accent, 0.3), 0.08);
      cairo_restore(cr);
      break;
    }
    case Family::Planet:
      PolyPath(cr, {cx - r * 1.6, cy, cx, cy - r * 0.8, cx, cy + r * 0.8});  // tail
      Flat(cr, k.accent, 0.45);
      CirclePath(cr, cx, cy, r);
      Shade(cr, k.accent);
      break;
  }
  if (skill) {
    CirclePath(cr, cx, cy, h * 0.42);
    Line(cr, kWhite, h * 0.04, 0.7);
    StarPath(cr, cx, cy, r * 0.5, r * 0.2, 4, 0.4);
    Flat(cr, kWhite);
  }
}

// ---- enemies ---------------------------------------------------------------------------------

namespace {

// Where an enemy's frame puts it: the cycle's phase, its size and place, and how the animation
// bobs, leans, swings its feet, squashes and fades it.
struct EnemyPose {
  Anim anim = Anim::Walk;
  double t = 0;  // phase of the cycle in [0, 1)
  double r = 0, cx = 0.5, ground = 0.9, cy = 0;
  double bob = 0, lean = 0, swing = 0, alpha = 1, squash = 1;
  double dying = 1;  // how far the death has gone, 0 to 1
};

EnemyPose PoseOf(const EnemyLook& e, const Recipe& s) {
  EnemyPose p;
  p.anim = static_cast<Anim>(s.star);
  p.t = s.frames > 1 ? static_cast<double>(s.frame) / s.frames : 0;
  p.r = 0.3 * e.size;
  p.swing = std::sin(2 * M_PI * p.t);
  if (p.anim == Anim::Walk) p.bob = -std::abs(std::sin(2 * M_PI * p.t)) * 0.04;
  if (p.anim == Anim::Attack) p.lean = std::sin(M_PI * p.t) * 0.35;
  if (p.anim == Anim::Die) {
    p.dying = s.frames > 1 ? static_cast<double>(s.frame) / (s.frames - 1) : 1;
    p.lean = -p.dying * 1.3;
    p.squash = 1 - 0.35 * p.dying;
    p.alpha = 1 - 0.8 * p.dying;
    p.swing = 0;
  }
  p.cy = p.ground - 0.08 - p.r * p.squash + p.bob;
  return p;
}

void EnemyFeet(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  for (int side : {-1, 1}) {
    double fx = p.cx + side * p.r * 0.45 + side * p.swing * 0.07;
    EllipsePath(cr, fx, p.ground - 0.07, p.r * 0.3, p.r * 0.18);
    Shade(cr, Darker(e.body, 0.35));
  }
}

void EnemyBody(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  double cx = p.cx, cy = p.cy, r = p.r;
  if (e.look == Look::Ghost) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
    for (int i = 0; i < 4; ++i) {
      double x0 = cx + r - i * r / 2;
      cairo_line_to(cr, x0 - r / 4, cy + r * 1.1 + (i % 2 ? 0 : 0.04) + p.swing * 0.02);
      cairo_line_to(cr, x0 - r / 2, cy + r);
    }
    cairo_close_path(cr);
    Shade(cr, e.body, 0.7);
  } else if (e.look == Look::Skeleton) {
    CirclePath(cr, cx, cy - r * 0.2, r * 0.8);
    Shade(cr, e.body);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx - r * 0.4, cy + r * 0.5 + i * 0.05);
      cairo_line_to(cr, cx + r * 0.4, cy + r * 0.5 + i * 0.05);
    }
    Line(cr, e.body, 0.025);
  } else {
    EllipsePath(cr, cx, cy, r, r * p.squash * (e.look == Look::Runner ? 0.9 : 1.0));
    Shade(cr, e.body);
    EllipsePath(cr, cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.18, -0.5);  // sheen
    Flat(cr, kWhite, 0.3);
  }
}

// Armour plates over the head and belly: grey, or white for the white-armoured kind.
void ArmourLook(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  double cx = p.cx, cy = p.cy, r = p.r;
  Rgb plate = e.look == Look::WhiteArmor ? Rgb{0.95, 0.95, 0.98} : Rgb{0.65, 0.68, 0.74};
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - r * 0.1, r * 1.02, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(cr);
  Shade(cr, plate);
  RoundRect(cr, cx - r * 0.75, cy + r * 0.25, r * 1.5, r * 0.4, r * 0.12);
  Shade(cr, plate);
}

// A ring with four sparks circling it.
void WardLook(cairo_t* cr, const EnemyPose& p) {
  CirclePath(cr, p.cx, p.cy, p.r * 1.25);
  Line(cr, {0.5, 0.7, 1.0}, 0.02, 0.8);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2 + p.t * M_PI;
    StarPath(cr, p.cx + std::cos(a) * p.r * 1.25, p.cy + std::sin(a) * p.r * 1.25, 0.04, 0.015, 4);
    Flat(cr, {0.7, 0.85, 1.0});
  }
}

void HornsLook(cairo_t* cr, const EnemyPose& p) {
  double cx = p.cx, cy = p.cy, r = p.r;
  for (int side : {-1, 1}) {
    PolyPath(cr, {cx + side * r * 0.5, cy - r * 0.75, cx + side * r * 0.95, cy - r * 1.3, cx + side * r * 0.85, cy - r * 0.55});
    Shade(cr, {0.95, 0.9, 0.8});
  }
}

// Speed streaks behind it and a swept-back crest.
void RunnerLook(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  double cx = p.cx, cy = p.cy, r = p.r;
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, cx - r * 1.2 - 0.04 * i, cy - r * 0.4 + i * r * 0.4);
    cairo_line_to(cr, cx - r * 1.6 - 0.04 * i, cy - r * 0.4 + i * r * 0.4);
  }
  Line(cr, kWhite, 0.02, 0.6);
  PolyPath(cr, {cx - r * 0.2, cy - r * 0.8, cx - r * 0.5, cy - r * 1.4, cx + r * 0.1, cy - r * 0.9});
  Shade(cr, e.body);
}

// An emblem drawn at a point and size; `outline` is the emblem's own line width.
void EmblemAt(cairo_t* cr, EmblemId id, double x, double y, double size, double outline) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  if (outline > 0) SetOutline(outline);
  Emblem(id)(cr);
  cairo_restore(cr);
}

// A fishing rod with a pink bait bobbing at its tip.
void LureLook(cairo_t* cr, const EnemyPose& p) {
  double cx = p.cx, cy = p.cy, r = p.r;
  cairo_move_to(cr, cx - r * 0.2, cy - r * 0.8);
  cairo_line_to(cr, cx - r * 0.2, cy - r * 1.7);
  Line(cr, {0.4, 0.3, 0.2}, 0.02);
  PolyPath(cr, {cx - r * 0.2, cy - r * 1.7, cx + r * 0.5, cy - r * 1.5 + p.swing * 0.02, cx - r * 0.2, cy - r * 1.3});
  Shade(cr, {0.95, 0.3, 0.5});
}

// A pointed hat in the caster's colour and a staff whose orb glows in its skill colour.
void CasterLook(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  double cx = p.cx, cy = p.cy, r = p.r;
  Rgb hat = e.look == Look::IceMage ? Rgb{0.6, 0.85, 1.0} : e.look == Look::Mage ? Rgb{0.5, 0.25, 0.8} : Rgb{0.2, 0.18, 0.22};
  PolyPath(cr, {cx - r * 0.8, cy - r * 0.55, cx + r * 0.8, cy - r * 0.55, cx + r * 0.15, cy - r * 1.75});
  Shade(cr, hat);
  cairo_move_to(cr, cx + r * 1.1, cy + r * 0.9);  // staff
  cairo_line_to(cr, cx + r * 1.1, cy - r * 0.8);
  Line(cr, {0.5, 0.32, 0.15}, 0.03);
  CirclePath(cr, cx + r * 1.1, cy - r * 0.9, 0.045);
  Shade(cr, e.skill);
}

// A round bomb carried behind, its fuse lit.
void BombLook(cairo_t* cr, const EnemyPose& p) {
  double cx = p.cx, cy = p.cy, r = p.r;
  CirclePath(cr, cx - r * 0.9, cy - r * 0.3, r * 0.5);
  Shade(cr, {0.2, 0.2, 0.22});
  cairo_move_to(cr, cx - r * 1.1, cy - r * 0.75);
  cairo_curve_to(cr, cx - r * 1.2, cy - r * 1.0, cx - r * 0.9, cy - r * 1.1, cx - r * 1.0, cy - r * 1.25);
  Line(cr, {0.6, 0.45, 0.25}, 0.015);
  Glow(cr, cx - r * 1.0, cy - r * 1.25, 0.05, {1, 0.7, 0.2}, 0.9);
}

// What tells the kinds apart beyond their body.
void PaintLook(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  double cx = p.cx, cy = p.cy, r = p.r;
  switch (e.look) {
    case Look::Armored:
    case Look::WhiteArmor:
    case Look::Tank: ArmourLook(cr, e, p); break;
    case Look::Warded: WardLook(cr, p); break;
    case Look::Heavy: HornsLook(cr, p); break;
    case Look::Runner: RunnerLook(cr, e, p); break;
    case Look::Shooter:
      RoundRect(cr, cx + r * 0.5, cy + r * 0.05, r * 0.9, r * 0.22, 0.02);
      Shade(cr, {0.3, 0.3, 0.35});
      break;
    case Look::Shield:
      EmblemAt(cr, EmblemId::Shield, cx + r * 0.85, cy + r * 0.1, r * 1.1, 0.05);
      SetOutline(0.025);
      break;
    case Look::Healer: EmblemAt(cr, EmblemId::HealCross, cx, cy - r * 1.2, r * 0.7, 0); break;
    case Look::Lure: LureLook(cr, p); break;
    case Look::IceMage:
    case Look::Mage:
    case Look::Necro: CasterLook(cr, e, p); break;
    case Look::Bomber: BombLook(cr, p); break;
    default: break;
  }
  if (e.boss) {  // crown
    PolyPath(cr, {cx - r * 0.45, cy - r * 0.75, cx - r * 0.45, cy - r * 1.15, cx - r * 0.22, cy - r * 0.98, cx, cy - r * 1.25,
                  cx + r * 0.22, cy - r * 0.98, cx + r * 0.45, cy - r * 1.15, cx + r * 0.45, cy - r * 0.75});
    Shade(cr, {1.0, 0.8, 0.2});
  }
}

// Eyes look right; crosses when dying.
void EnemyEyes(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  for (int i = 0; i < 2; ++i) {
    double ex = p.cx + p.r * (0.15 + 0.38 * i), ey = p.cy - p.r * 0.12;
    if (p.anim == Anim::Die) {
      cairo_move_to(cr, ex - 0.025, ey - 0.025);
      cairo_line_to(cr, ex + 0.025, ey + 0.025);
      cairo_move_to(cr, ex + 0.025, ey - 0.025);
      cairo_line_to(cr, ex - 0.025, ey + 0.025);
      Line(cr, kDark, 0.015);
      continue;
    }
    EllipsePath(cr, ex, ey, p.r * 0.17, p.r * 0.21);
    Flat(cr, kWhite);
    CirclePath(cr, ex + p.r * 0.06, ey + 0.005, p.r * 0.09);
    Flat(cr, e.look == Look::Skeleton || e.look == Look::Necro ? Rgb{0.9, 0.2, 0.2} : kDark);
  }
}

// Everything that leans with the enemy: feet, body, looks, eyes and the strike of an attack.
void LeaningEnemy(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  cairo_save(cr);
  cairo_translate(cr, p.cx, p.ground - 0.06);
  cairo_rotate(cr, p.lean);
  cairo_translate(cr, -p.cx, -(p.ground - 0.06));
  EnemyFeet(cr, e, p);
  EnemyBody(cr, e, p);
  PaintLook(cr, e, p);
  EnemyEyes(cr, e, p);
  if (p.anim == Anim::Attack) {  // a strike arc in front at the peak of the swing
    double a = std::sin(M_PI * p.t);
    cairo_arc(cr, p.cx + p.r * 0.7, p.cy, p.r * 0.6, -0.9, 0.9);
    Line(cr, kWhite, 0.02 + 0.02 * a, 0.2 + 0.7 * a);
  }
  cairo_restore(cr);
}

// Puffs drifting off a dying enemy.
void DeathPuffs(cairo_t* cr, const EnemyLook& e, const EnemyPose& p) {
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5 + 0.3;
    CirclePath(cr, p.cx + std::cos(a) * (p.r * 0.6 + p.dying * 0.3), p.cy + std::sin(a) * (p.r * 0.6 + p.dying * 0.25),
               0.02 + 0.04 * p.dying);
    Flat(cr, Lighter(e.body, 0.5), 0.6);
  }
}

}  // namespace

// Enemies: a round creature facing right, its looks by kind; walk, attack and skill cycles and a
// death that tips it over and fades it out.
void PaintEnemy(cairo_t* cr, const Recipe& s) {
  const EnemyLook& e = EnemyLooks()[s.kind];
  EnemyPose p = PoseOf(e, s);
  SetOutline(0.025);
  bool fading = p.alpha < 1;  // only a dying enemy needs its own layer to fade as one
  if (fading) cairo_push_group(cr);
  if (p.anim == Anim::Skill) Glow(cr, p.cx, p.cy, p.r * (1.5 + 0.25 * std::sin(2 * M_PI * p.t)), e.skill, 0.75);
  EllipsePath(cr, p.cx, p.ground - 0.04, p.r * 0.9, 0.05);  // shadow on the ground
  Flat(cr, {0, 0, 0}, 0.25);
  LeaningEnemy(cr, e, p);
  if (p.anim == Anim::Die) DeathPuffs(cr, e, p);
  if (fading) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
  }
}

// An encyclopaedia portrait: the enemy walking, on a framed card.
void PaintBook(cairo_t* cr, const Recipe& s) {
  const EnemyLook& e = EnemyLooks()[s.kind];
  SetOutline(0.04);
  RoundRect(cr, 0.05, 0.05, s.w - 0.1, s.h - 0.1, 0.25);
  Shade(cr, {0.2, 0.22, 0.3});
  RoundRect(cr, 0.18, 0.18, s.w - 0.36, s.h * 0.62, 0.16);
  Shade(cr, Mix(e.body, {0.9, 0.9, 0.85}, 0.7));
  Recipe body;
  body.kind = s.kind;
  body.star = static_cast<int>(Anim::Walk);
  body.frames = 8;
  cairo_save(cr);
  cairo_translate(cr, s.w * 0.5 - s.w * 0.35, 0.15);
  cairo_scale(cr, s.w * 0.7, s.w * 0.7);
  PaintEnemy(cr, body);
  cairo_restore(cr);
}

}  // namespace td::art
