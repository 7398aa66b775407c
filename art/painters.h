#pragma once
// The painters a sprite name can map to. Each draws in world units with (0, 0) at the image's top
// left and (recipe.w, recipe.h) at its bottom right.
#include "art/emblems.h"
#include "art/paint.h"

namespace td::art {

enum class Anim { Walk, Attack, Skill, Die, Rest };
enum class Look {
  Plain, Runner, Armored, Warded, Heavy, Shooter, Shield, Healer, Ghost, Lure, WhiteArmor,
  IceMage, Necro, Skeleton, Bomber, Mage, Tank
};
struct EnemyLook {
  const char* id;  // as in enemy_<id>_walk_0 and book_<id>
  Look look;
  Rgb body;
  double size;  // body size within the frame
  Rgb skill;    // glow colour while casting
  bool boss = false;
};
const EnemyLook* EnemyLooks(int* count = nullptr);

// A summoning tower's fighter: drawn in its tower family's colours.
struct FighterLook {
  const char* id;  // as in fighter_<id>_walk_0
  Family family;
  double size = 0.7;  // world size of a frame at scale 1; a fighter drawn smaller gets a larger frame
};
const FighterLook* FighterLooks(int* count = nullptr);

struct EffectLook {
  enum Kind { Crit, Blast, Ring, Field, Burst, Beam, Laser } kind;
};

void PaintTower(cairo_t*, const Recipe&);
void PaintCard(cairo_t*, const Recipe&);
void PaintTierBadge(cairo_t*, const Recipe&);
void PaintTierMark(cairo_t*, const Recipe&);  // kind: tier 1..5
void PaintCardPip(cairo_t*, const Recipe&);   // kind: 1 owned, 0 missing
void PaintProjectile(cairo_t*, const Recipe&);
void PaintEnemy(cairo_t*, const Recipe&);
void PaintBook(cairo_t*, const Recipe&);
void PaintFighter(cairo_t*, const Recipe&);      // kind: FighterLook, star: Anim (Walk, Attack = holding, Rest)
void PaintFighterStar(cairo_t*, const Recipe&);  // kind: FighterLook, star: the tower's stars
void PaintFighterBoom(cairo_t*, const Recipe&);  // kind: FighterLook; frame of frames

void PaintFlame(cairo_t*, const Recipe&);   // frame of frames: one flicker cycle
void PaintEffect(cairo_t*, const Recipe&);  // kind: EffectLook::Kind, color
void PaintBond(cairo_t*, const Recipe&);    // kind: EmblemId, color
void PaintBadge(cairo_t*, const Recipe&);   // item (star 1) and status (star 0) icons: kind EmblemId
void PaintIcon(cairo_t*, const Recipe&);    // HUD icons: kind indexes the HUD icon table
void PaintButton(cairo_t*, const Recipe&);
void PaintPanel(cairo_t*, const Recipe&);   // kind 0 plain, 1 win, 2 lose, 3 book, 4 shop, 5 top bar
void PaintWhite(cairo_t*, const Recipe&);   // tinted by the image colour: dims and bars
void PaintBar(cairo_t*, const Recipe&);
void PaintRangeCircle(cairo_t*, const Recipe&);
void PaintMenuBackground(cairo_t*, const Recipe&);
void PaintStageButton(cairo_t*, const Recipe&);  // kind: stage number
void PaintRoad(cairo_t*, const Recipe&);
void PaintGround(cairo_t*, const Recipe&);
void PaintBase(cairo_t*, const Recipe&);
void PaintSpawn(cairo_t*, const Recipe&);
void PaintCell(cairo_t*, const Recipe&);  // kind 0 board, 1 bench, 2 sell
void PaintDeviceButton(cairo_t*, const Recipe&);  // the stage choice's entry to the device input screen
void PaintTouchMarker(cairo_t*, const Recipe&);   // white, tinted by the image colour

}  // namespace td::art
