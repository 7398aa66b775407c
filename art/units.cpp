// Towers, cards, shots and enemies: the painters for everything that stands or moves on the board.
#include <cmath>

#include "art/painters.h"

namespace td::art {

namespace {

const Rgb kDark{0.14, 0.14, 0.18}, kWhite{0.97, 0.97, 0.95};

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

// Enemies: a round creature facing right, its looks by kind; walk, attack and skill cycles and a
// death that tips it over and fades it out.
void PaintEnemy(cairo_t* cr, const Recipe& s) {
  const EnemyLook& e = EnemyLooks()[s.kind];
  double t = s.frames > 1 ? static_cast<double>(s.frame) / s.frames : 0;
  double r = 0.3 * e.size;
  double cx = 0.5, ground = 0.9, bob = 0, lean = 0, swing = std::sin(2 * M_PI * t), alpha = 1, squash = 1;
  auto anim = static_cast<Anim>(s.star);
  if (anim == Anim::Walk) bob = -std::abs(std::sin(2 * M_PI * t)) * 0.04;
  if (anim == Anim::Attack) lean = std::sin(M_PI * t) * 0.35;
  if (anim == Anim::Die) {
    double f = s.frames > 1 ? static_cast<double>(s.frame) / (s.frames - 1) : 1;
    lean = -f * 1.3;
    squash = 1 - 0.35 * f;
    alpha = 1 - 0.8 * f;
    swing = 0;
  }
  double cy = ground - 0.08 - r * squash + bob;
  SetOutline(0.025);
  bool fading = alpha < 1;  // only a dying enemy needs its own layer to fade as one
  if (fading) cairo_push_group(cr);
  if (anim == Anim::Skill) Glow(cr, cx, cy, r * (1.5 + 0.25 * std::sin(2 * M_PI * t)), e.skill, 0.75);
  // Shadow on the ground.
  EllipsePath(cr, cx, ground - 0.04, r * 0.9, 0.05);
  Flat(cr, {0, 0, 0}, 0.25);
  cairo_save(cr);
  cairo_translate(cr, cx, ground - 0.06);
  cairo_rotate(cr, lean);
  cairo_translate(cr, -cx, -(ground - 0.06));
  // Feet.
  for (int side : {-1, 1}) {
    double fx = cx + side * r * 0.45 + side * swing * 0.07;
    EllipsePath(cr, fx, ground - 0.07, r * 0.3, r * 0.18);
    Shade(cr, Darker(e.body, 0.35));
  }
  // Body.
  if (e.look == Look::Ghost) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
    for (int i = 0; i < 4; ++i) {
      double x0 = cx + r - i * r / 2;
      cairo_line_to(cr, x0 - r / 4, cy + r * 1.1 + (i % 2 ? 0 : 0.04) + swing * 0.02);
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
    EllipsePath(cr, cx, cy, r, r * squash * (e.look == Look::Runner ? 0.9 : 1.0));
    Shade(cr, e.body);
    EllipsePath(cr, cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.18, -0.5);  // sheen
    Flat(cr, kWhite, 0.3);
  }
  // Looks.
  Rgb metal{0.65, 0.68, 0.74};
  switch (e.look) {
    case Look::Armored:
    case Look::WhiteArmor:
    case Look::Tank: {
      Rgb plate = e.look == Look::WhiteArmor ? Rgb{0.95, 0.95, 0.98} : metal;
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy - r * 0.1, r * 1.02, M_PI * 1.05, M_PI * 1.95);
      cairo_close_path(cr);
      Shade(cr, plate);
      RoundRect(cr, cx - r * 0.75, cy + r * 0.25, r * 1.5, r * 0.4, r * 0.12);
      Shade(cr, plate);
      break;
    }
    case Look::Warded:
      CirclePath(cr, cx, cy, r * 1.25);
      Line(cr, {0.5, 0.7, 1.0}, 0.02, 0.8);
      for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + t * M_PI;
        StarPath(cr, cx + std::cos(a) * r * 1.25, cy + std::sin(a) * r * 1.25, 0.04, 0.015, 4);
        Flat(cr, {0.7, 0.85, 1.0});
      }
      break;
    case Look::Heavy:
      for (int side : {-1, 1}) {
        PolyPath(cr, {cx + side * r * 0.5, cy - r * 0.75, cx + side * r * 0.95, cy - r * 1.3, cx + side * r * 0.85, cy - r * 0.55});
        Shade(cr, {0.95, 0.9, 0.8});
      }
      break;
    case Look::Runner:
      for (int i = 0; i < 3; ++i) {  // speed streaks
        cairo_move_to(cr, cx - r * 1.2 - 0.04 * i, cy - r * 0.4 + i * r * 0.4);
        cairo_line_to(cr, cx - r * 1.6 - 0.04 * i, cy - r * 0.4 + i * r * 0.4);
      }
      Line(cr, kWhite, 0.02, 0.6);
      PolyPath(cr, {cx - r * 0.2, cy - r * 0.8, cx - r * 0.5, cy - r * 1.4, cx + r * 0.1, cy - r * 0.9});
      Shade(cr, e.body);
      break;
    case Look::Shooter:
      RoundRect(cr, cx + r * 0.5, cy + r * 0.05, r * 0.9, r * 0.22, 0.02);
      Shade(cr, {0.3, 0.3, 0.35});
      break;
    case Look::Shield: {
      cairo_save(cr);
      cairo_translate(cr, cx + r * 0.85, cy + r * 0.1);
      cairo_scale(cr, r * 1.1, r * 1.1);
      SetOutline(0.05);
      Emblem(EmblemId::Shield)(cr);
      cairo_restore(cr);
      SetOutline(0.025);
      break;
    }
    case Look::Healer:
      cairo_save(cr);
      cairo_translate(cr, cx, cy - r * 1.2);
      cairo_scale(cr, r * 0.7, r * 0.7);
      Emblem(EmblemId::HealCross)(cr);
      cairo_restore(cr);
      break;
    case Look::Lure:
      cairo_move_to(cr, cx - r * 0.2, cy - r * 0.8);
      cairo_line_to(cr, cx - r * 0.2, cy - r * 1.7);
      Line(cr, {0.4, 0.3, 0.2}, 0.02);
      PolyPath(cr, {cx - r * 0.2, cy - r * 1.7, cx + r * 0.5, cy - r * 1.5 + swing * 0.02, cx - r * 0.2, cy - r * 1.3});
      Shade(cr, {0.95, 0.3, 0.5});
      break;
    case Look::IceMage:
    case Look::Mage:
    case Look::Necro: {
      Rgb hat = e.look == Look::IceMage ? Rgb{0.6, 0.85, 1.0} : e.look == Look::Mage ? Rgb{0.5, 0.25, 0.8} : Rgb{0.2, 0.18, 0.22};
      PolyPath(cr, {cx - r * 0.8, cy - r * 0.55, cx + r * 0.8, cy - r * 0.55, cx + r * 0.15, cy - r * 1.75});
      Shade(cr, hat);
      cairo_move_to(cr, cx + r * 1.1, cy + r * 0.9);  // staff
      cairo_line_to(cr, cx + r * 1.1, cy - r * 0.8);
      Line(cr, {0.5, 0.32, 0.15}, 0.03);
      CirclePath(cr, cx + r * 1.1, cy - r * 0.9, 0.045);
      Shade(cr, e.skill);
      break;
    }
    case Look::Bomber:
      CirclePath(cr, cx - r * 0.9, cy - r * 0.3, r * 0.5);
      Shade(cr, {0.2, 0.2, 0.22});
      cairo_move_to(cr, cx - r * 1.1, cy - r * 0.75);
      cairo_curve_to(cr, cx - r * 1.2, cy - r * 1.0, cx - r * 0.9, cy - r * 1.1, cx - r * 1.0, cy - r * 1.25);
      Line(cr, {0.6, 0.45, 0.25}, 0.015);
      Glow(cr, cx - r * 1.0, cy - r * 1.25, 0.05, {1, 0.7, 0.2}, 0.9);
      break;
    default: break;
  }
  if (e.boss) {  // crown
    PolyPath(cr, {cx - r * 0.45, cy - r * 0.75, cx - r * 0.45, cy - r * 1.15, cx - r * 0.22, cy - r * 0.98, cx, cy - r * 1.25,
                  cx + r * 0.22, cy - r * 0.98, cx + r * 0.45, cy - r * 1.15, cx + r * 0.45, cy - r * 0.75});
    Shade(cr, {1.0, 0.8, 0.2});
  }
  // Eyes look right; crosses when dying.
  for (int i = 0; i < 2; ++i) {
    double ex = cx + r * (0.15 + 0.38 * i), ey = cy - r * 0.12;
    if (anim == Anim::Die) {
      cairo_move_to(cr, ex - 0.025, ey - 0.025);
      cairo_line_to(cr, ex + 0.025, ey + 0.025);
      cairo_move_to(cr, ex + 0.025, ey - 0.025);
      cairo_line_to(cr, ex - 0.025, ey + 0.025);
      Line(cr, kDark, 0.015);
      continue;
    }
    EllipsePath(cr, ex, ey, r * 0.17, r * 0.21);
    Flat(cr, kWhite);
    CirclePath(cr, ex + r * 0.06, ey + 0.005, r * 0.09);
    Flat(cr, e.look == Look::Skeleton || e.look == Look::Necro ? Rgb{0.9, 0.2, 0.2} : kDark);
  }
  if (anim == Anim::Attack) {  // a strike arc in front at the peak of the swing
    double a = std::sin(M_PI * t);
    cairo_arc(cr, cx + r * 0.7, cy, r * 0.6, -0.9, 0.9);
    Line(cr, kWhite, 0.02 + 0.02 * a, 0.2 + 0.7 * a);
  }
  cairo_restore(cr);
  if (anim == Anim::Die) {  // puffs drifting off
    double f = s.frames > 1 ? static_cast<double>(s.frame) / (s.frames - 1) : 1;
    for (int i = 0; i < 5; ++i) {
      double a = i * 2 * M_PI / 5 + 0.3;
      CirclePath(cr, cx + std::cos(a) * (r * 0.6 + f * 0.3), cy + std::sin(a) * (r * 0.6 + f * 0.25), 0.02 + 0.04 * f);
      Flat(cr, Lighter(e.body, 0.5), 0.6);
    }
  }
  if (fading) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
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
