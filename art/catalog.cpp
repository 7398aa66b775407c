// The table from sprite names to painters. Names are systematic (tower_<kind>_<star>,
// enemy_<kind>_<animation>_<frame>, ...), so most rows are generated from the kind tables.
#include <string>

#include "art/painters.h"

namespace td::art {

namespace {

// Builds, on first use, the map from each sprite name to its Recipe: the painter to call, the size
// in world units and the numbers that painter gets. Build crosses the id tables with stars,
// effects, animations and frames, then adds the one-off rows. ShowLarger runs last and raises the
// detail of pictures that appear bigger than their size. Catalog keeps the finished map for the
// rest of the program. Names are the only link to callers, so changing an id here renames its
// sprites.
constexpr double kRefPixel = 1.0 / 80;  // UI sprites: reference pixels to world units

// Each row gives 30 animation frames and one book picture, so the 18 rows make 558 sprites. The
// row's index goes into the recipe as its kind, and EnemyLooks hands out this same array in this
// order.
const EnemyLook kEnemies[] = {
    {"walker", Look::Plain, {0.45, 0.75, 0.35}, 1.0, {0.6, 1.0, 0.5}},
    {"runner", Look::Runner, {0.95, 0.6, 0.25}, 0.85, {1.0, 0.8, 0.4}},
    {"armored", Look::Armored, {0.55, 0.5, 0.45}, 1.0, {0.9, 0.9, 0.8}},
    {"warded", Look::Warded, {0.35, 0.45, 0.85}, 1.0, {0.5, 0.7, 1.0}},
    {"heavy", Look::Heavy, {0.55, 0.35, 0.5}, 1.1, {0.9, 0.5, 0.9}},
    {"shooter", Look::Shooter, {0.7, 0.55, 0.3}, 0.95, {1.0, 0.8, 0.4}},
    {"shield", Look::Shield, {0.4, 0.6, 0.65}, 1.0, {0.5, 0.8, 1.0}},
    {"healer", Look::Healer, {0.9, 0.8, 0.85}, 0.95, {0.4, 1.0, 0.5}},
    {"invisible", Look::Ghost, {0.75, 0.8, 0.95}, 1.0, {0.8, 0.8, 1.0}},
    {"lure", Look::Lure, {0.85, 0.45, 0.6}, 0.95, {1.0, 0.5, 0.7}},
    {"white", Look::WhiteArmor, {0.7, 0.7, 0.75}, 1.0, {1.0, 1.0, 1.0}},
    {"ice", Look::IceMage, {0.5, 0.75, 0.9}, 0.95, {0.6, 0.9, 1.0}},
    {"necro", Look::Necro, {0.35, 0.3, 0.4}, 1.0, {0.6, 1.0, 0.6}},
    {"skeleton", Look::Skeleton, {0.92, 0.9, 0.82}, 0.85, {0.7, 1.0, 0.7}},
    {"bomber", Look::Bomber, {0.8, 0.3, 0.25}, 1.0, {1.0, 0.6, 0.2}},
    {"mageboss", Look::Mage, {0.55, 0.3, 0.7}, 1.1, {1.0, 0.5, 1.0}, true},
    {"banboss", Look::Necro, {0.3, 0.3, 0.35}, 1.1, {1.0, 0.3, 0.3}, true},
    {"heavyboss", Look::Tank, {0.45, 0.4, 0.38}, 1.15, {1.0, 0.8, 0.4}, true},
};

// One row of the bond, item or status table. The id follows the table's prefix, so tables may
// share one: "electric" gives bond_electric, item_electric and status_electric.
struct Symbolic {
  const char* id;
  EmblemId emblem;
  Rgb color;
};

// Each row makes six sprites: the plain bond_<id> and one for each level from 0 to 4.
const Symbolic kBonds[] = {
    {"bigkiller", EmblemId::Skull, {0.75, 0.2, 0.2}},     {"controller", EmblemId::Chain, {0.45, 0.45, 0.6}},
    {"electric", EmblemId::Bolt, {0.1, 0.58, 0.58}},      {"fire", EmblemId::Flame, {0.85, 0.35, 0.15}},
    {"gun", EmblemId::Bullet, {0.3, 0.46, 0.68}},         {"instrument", EmblemId::Note, {0.9, 0.66, 0.2}},
    {"magic", EmblemId::Crystal, {0.5, 0.3, 0.75}},       {"massacre", EmblemId::Swords, {0.6, 0.15, 0.25}},
    {"shoot", EmblemId::Target, {0.35, 0.55, 0.8}},       {"sniper", EmblemId::Crosshair, {0.25, 0.35, 0.45}},
    {"solorsystem", EmblemId::Orbit, {0.32, 0.18, 0.46}}, {"speedmaster", EmblemId::Chevrons, {0.2, 0.6, 0.85}},
    {"summon", EmblemId::Portal, {0.4, 0.3, 0.7}},        {"timer", EmblemId::Hourglass, {0.55, 0.45, 0.3}},
};

// Emblems repeat, and then the colour tells the items apart: crit and skillcrit are both a Burst,
// one orange and one violet.
const Symbolic kItems[] = {
    {"attack", EmblemId::Sword, {0.75, 0.3, 0.25}},     {"magic", EmblemId::Crystal, {0.5, 0.3, 0.75}},
    {"speed", EmblemId::Chevrons, {0.2, 0.6, 0.85}},    {"crit", EmblemId::Burst, {0.85, 0.45, 0.15}},
    {"range", EmblemId::Crosshair, {0.3, 0.5, 0.4}},    {"energy", EmblemId::Bolt, {0.7, 0.6, 0.15}},
    {"stun", EmblemId::Dizzy, {0.45, 0.3, 0.6}},         {"slow", EmblemId::Snowflake, {0.3, 0.55, 0.8}},
    {"break", EmblemId::BrokenShield, {0.5, 0.5, 0.55}}, {"electric", EmblemId::Bolt, {0.1, 0.58, 0.58}},
    {"fire", EmblemId::Flame, {0.85, 0.35, 0.15}},      {"gold", EmblemId::Coin, {0.75, 0.6, 0.2}},
    {"heart", EmblemId::Heart, {0.7, 0.25, 0.3}},       {"skull", EmblemId::Skull, {0.4, 0.3, 0.35}},
    {"critdamage", EmblemId::Swords, {0.8, 0.35, 0.12}}, {"skillcrit", EmblemId::Burst, {0.55, 0.3, 0.8}},
    {"ramp", EmblemId::Wing, {0.25, 0.65, 0.45}},       {"magicbreak", EmblemId::BrokenShield, {0.45, 0.3, 0.7}},
    {"clear", EmblemId::Ban, {0.75, 0.2, 0.2}},
};

// Slow and ice share the Snowflake in two different blues, so keep their colours distinct.
const Symbolic kStatuses[] = {
    {"stun", EmblemId::Dizzy, {0.45, 0.3, 0.6}},      {"slow", EmblemId::Snowflake, {0.25, 0.45, 0.75}},
    {"ice", EmblemId::Snowflake, {0.3, 0.6, 0.85}},     {"break", EmblemId::BrokenShield, {0.45, 0.3, 0.3}},
    {"burn", EmblemId::Flame, {0.75, 0.3, 0.1}},        {"electric", EmblemId::Bolt, {0.1, 0.5, 0.55}},
    {"shield", EmblemId::Shield, {0.25, 0.4, 0.7}},     {"heal", EmblemId::HealCross, {0.2, 0.55, 0.3}},
    {"haste", EmblemId::Chevrons, {0.2, 0.5, 0.75}},    {"ban", EmblemId::Ban, {0.35, 0.1, 0.1}},
    {"invisible", EmblemId::Eye, {0.35, 0.3, 0.5}},     {"armor", EmblemId::Armor, {0.5, 0.5, 0.55}},
    {"lure", EmblemId::Heart, {0.6, 0.25, 0.45}},       {"clock", EmblemId::Hourglass, {0.5, 0.4, 0.25}},
};

// HUD icons, in the order of the icon table in screens.cpp.
const char* const kHudNames[] = {"coin", "heart", "pause", "shop", "sound_off", "sound_on", "tower",
                                 "play", "speed", "refresh", "levelup", "close", "star"};

// A sprite with a name of its own. What kind means depends on the painter: the stage number for
// PaintStageButton, an EffectLook for PaintEffect, a variant for PaintPanel.
struct Fixed {
  const char* name;
  Painter paint;
  double w, h;  // reference pixels for UI, world units otherwise (see `ui`)
  bool ui;
  int kind;
  Rgb color;
};

// Build divides the sizes of the UI rows by 80, so ui_button's 240 by 80 becomes 3 by 1 world
// units, while map_ground_1 stays 24 by 13.5. A wrong ui flag makes a sprite 80 times too large or
// too small.
const Fixed kFixed[] = {
    {"ui_button", PaintButton, 240, 80, true, 0, {0.22, 0.5, 0.85}},
    {"ui_button_green", PaintButton, 240, 80, true, 0, {0.3, 0.7, 0.35}},
    {"ui_button_red", PaintButton, 240, 80, true, 0, {0.8, 0.3, 0.28}},
    {"ui_button_skip", PaintButton, 170, 96, true, 0, {0.95, 0.55, 0.15}},
    {"ui_panel", PaintPanel, 800, 600, true, 0, {0.14, 0.16, 0.26}},
    {"ui_panel_win", PaintPanel, 700, 460, true, 1, {0.16, 0.2, 0.32}},
    {"ui_panel_lose", PaintPanel, 700, 460, true, 2, {0.2, 0.14, 0.18}},
    {"ui_book_panel", PaintPanel, 1600, 900, true, 3, {0.18, 0.16, 0.24}},
    {"ui_shop_panel", PaintPanel, 1920, 280, true, 4, {0.1, 0.11, 0.18}},
    {"ui_top_bar", PaintPanel, 1920, 90, true, 5, {0.08, 0.09, 0.14}},
    {"ui_dim", PaintWhite, 64, 64, true, 0, {}},
    {"ui_white", PaintWhite, 64, 64, true, 0, {}},
    {"ui_bar_back", PaintBar, 80, 10, true, 0, {}},
    {"ui_bar_fill", PaintBar, 80, 10, true, 1, {}},
    {"ui_range_circle", PaintRangeCircle, 256, 256, true, 0, {}},
    {"ui_menu_background", PaintMenuBackground, 1920, 1080, true, 0, {}},
    {"ui_stage_1", PaintStageButton, 420, 140, true, 1, {}},
    {"ui_stage_2", PaintStageButton, 420, 140, true, 2, {}},
    {"ui_stage_3", PaintStageButton, 420, 140, true, 3, {}},
    {"ui_button_device", PaintDeviceButton, 240, 84, true, 0, {}},
    {"ui_touch_marker", PaintTouchMarker, 160, 160, true, 0, {}},
    {"map_road", PaintRoad, 1, 1, false, 0, {}},
    {"map_ground_1", PaintGround, 24, 13.5, false, 1, {}},
    {"map_ground_2", PaintGround, 24, 13.5, false, 2, {}},
    {"map_ground_3", PaintGround, 24, 13.5, false, 3, {}},
    {"map_base", PaintBase, 1.4, 1.4, false, 0, {}},
    {"map_spawn", PaintSpawn, 1.4, 1.4, false, 0, {}},
    {"cell_board", PaintCell, 1, 1, false, 0, {}},
    {"cell_bench", PaintCell, 1, 1, false, 1, {}},
    {"cell_sell", PaintCell, 1, 1, false, 2, {}},
    {"fx_crit", PaintEffect, 0.8, 0.8, false, EffectLook::Crit, {1.0, 0.35, 0.15}},
    {"fx_blast", PaintEffect, 2, 2, false, EffectLook::Blast, {1.0, 0.55, 0.15}},
    {"fx_ring", PaintEffect, 2, 2, false, EffectLook::Ring, {1.0, 0.85, 0.4}},
    {"fx_field", PaintEffect, 2, 2, false, EffectLook::Field, {0.5, 0.7, 1.0}},
    {"fx_beam", PaintEffect, 2, 0.5, false, EffectLook::Beam, {}},
    {"fx_laser", PaintEffect, 2, 0.25, false, EffectLook::Laser, {}},
    {"fx_ice", PaintEffect, 2, 2, false, EffectLook::Field, {0.6, 0.9, 1.0}},
    {"fx_heal", PaintEffect, 2, 2, false, EffectLook::Ring, {0.4, 1.0, 0.5}},
    {"fx_shield", PaintEffect, 2, 2, false, EffectLook::Field, {0.5, 0.7, 1.0}},
    {"fx_boom", PaintEffect, 2, 2, false, EffectLook::Blast, {1.0, 0.45, 0.15}},
};

// Effects any tower kind may show, in its own colour: fx_<kind>_<effect>.
struct KindEffect {
  const char* name;
  // An EffectLook, not a tower's index: the tower enters only through the sprite name and its
  // accent colour.
  int kind;
  double w, h;
};
// Names may share a look: boom and blast are equal in look and size, and hit is the same look at
// 0.8 units.
const KindEffect kKindEffects[] = {
    {"boom", EffectLook::Blast, 2, 2},  {"blast", EffectLook::Blast, 2, 2}, {"hit", EffectLook::Blast, 0.8, 0.8},
    {"burst", EffectLook::Burst, 4, 4}, {"ring", EffectLook::Ring, 2, 2},   {"wave", EffectLook::Ring, 2, 2},
    {"field", EffectLook::Field, 2, 2}, {"beam", EffectLook::Beam, 2, 0.5}, {"laser", EffectLook::Laser, 2, 0.25},
};

// Pictures that are shown larger than their world size, by how much: drawn that much finer.
void ShowLarger(std::map<std::string, Recipe>& out) {
  for (auto& [name, r] : out) {
    // rfind from position 0 can match only at the start, so this tests for a prefix. An item badge
    // of 0.4 units at 80 pixels per unit becomes 0.4 * 80 * 4 = 128 pixels wide.
    if (name.rfind("item_", 0) == 0) r.detail = 4;  // 32 px on a tower, 150 px in the offer panel
    // The length test comes first because size() - 6 is unsigned and would wrap for a shorter
    // name. A burst of 4 units comes out at 4 * 80 * 2 = 640 pixels.
    if (name.size() > 6 && name.compare(name.size() - 6, 6, "_burst") == 0) r.detail = 2;  // swells up
  }
  // At 80 pixels per unit the 256-pixel circle is drawn at 768, just above the 720 it may cover,
  // and the 800 by 600 panel at 1280 by 960.
  const std::pair<const char*, double> shown[] = {
      {"ui_range_circle", 3},  // up to 720 px across around a tower with a long range
      {"ui_panel", 1.6},       // stretched over the information panels
  };
  for (const auto& [name, detail] : shown)
    if (auto it = out.find(name); it != out.end()) it->second.detail = detail;
}

// The order of the blocks matters only where two would write one name, as the later recipe then
// replaces the earlier. ShowLarger must stay after them all.
std::map<std::string, Recipe> Build() {
  std::map<std::string, Recipe> out;
  // Stores one recipe under its name. The defaults suit a still picture: no kind or star, and
  // frame 0 of 1.
  auto add = [&](const std::string& name, Painter p, double w, double h, int kind = 0, int star = 0,
                 Rgb color = {}, int frame = 0, int frames = 1) {
    // detail is not set here, so it keeps Recipe's own default unless ShowLarger changes it.
    Recipe s;
    s.paint = p;
    s.w = w;
    s.h = h;
    s.kind = kind;
    s.star = star;
    s.color = color;
    s.frame = frame;
    s.frames = frames;
    out[name] = s;
  };
  int nk;
  const Kind* kinds = Kinds(nk);
  for (int i = 0; i < nk; ++i) {
    std::string id = kinds[i].id;
    // The tower's index in Kinds goes in as kind and the star as star, so tower rows need no
    // colour here.
    for (int star = 1; star <= 3; ++star) add("tower_" + id + "_" + std::to_string(star), PaintTower, 1, 1, i, star);
    add("card_" + id, PaintCard, 240 * kRefPixel, 240 * kRefPixel, i);
    // The star field tells the two shots apart: 0 for the plain one, 1 for the larger skill shot.
    add("proj_" + id, PaintProjectile, 0.4, 0.4, i, 0);
    add("proj_" + id + "_skill", PaintProjectile, 0.7, 0.7, i, 1);
    // Nine effects for every tower kind, so a new row in kKindEffects adds one sprite per kind.
    for (const KindEffect& fx : kKindEffects)
      add("fx_" + id + "_" + fx.name, PaintEffect, fx.w, fx.h, fx.kind, 0, kinds[i].accent);
  }
  // The Fire bond's seeker: a flame flickering over six frames.
  for (int f = 0; f < 6; ++f) add("fx_flame_" + std::to_string(f), PaintFlame, 0.6, 0.6, 0, 0, {}, f, 6);
  // The tier travels in the kind field, and 40 reference pixels come to half a world unit.
  for (int tier = 1; tier <= 5; ++tier)
    add("card_tier_" + std::to_string(tier), PaintTierBadge, 40 * kRefPixel, 40 * kRefPixel, tier);
  for (int tier = 1; tier <= 5; ++tier)
    add("mark_tier_" + std::to_string(tier), PaintTierMark, 40 * kRefPixel, 40 * kRefPixel, tier);
  add("card_pip_owned", PaintCardPip, 24 * kRefPixel, 24 * kRefPixel, 1);
  add("card_pip_missing", PaintCardPip, 24 * kRefPixel, 24 * kRefPixel, 0);
  int ne;
  const EnemyLook* enemies = EnemyLooks(&ne);
  // One animation: the word used in the sprite name, the pose handed to the painter and the number
  // of frames.
  struct Cycle {
    const char* name;
    Anim anim;
    int frames;
  };
  // Frames count from 0, so eight walk frames end at enemy_walker_walk_7 and six die frames at
  // enemy_walker_die_5. The Anim value goes into the recipe's star field, since these sprites have
  // no star.
  const Cycle cycles[] = {{"walk", Anim::Walk, 8}, {"attack", Anim::Attack, 8}, {"skill", Anim::Skill, 8}, {"die", Anim::Die, 6}};
  for (int i = 0; i < ne; ++i) {
    std::string id = enemies[i].id;
    for (const Cycle& c : cycles)
      for (int f = 0; f < c.frames; ++f)
        add("enemy_" + id + "_" + c.name + "_" + std::to_string(f), PaintEnemy, 1, 1, i, static_cast<int>(c.anim), {}, f,
            c.frames);
    add("book_" + id, PaintBook, 200 * kRefPixel, 200 * kRefPixel, i);
  }
  int nf;
  const FighterLook* fighters = FighterLooks(&nf);
  // The name and the pose differ for "hold", which is drawn with Anim::Attack.
  const Cycle fighterCycles[] = {{"walk", Anim::Walk, 8}, {"hold", Anim::Attack, 8}, {"rest", Anim::Rest, 4}};
  // Each fighter gets 20 animation frames, 6 boom frames and 3 star strips, 29 sprites in all.
  for (int i = 0; i < nf; ++i) {
    std::string id = fighters[i].id;
    for (const Cycle& c : fighterCycles)
      for (int f = 0; f < c.frames; ++f)
        add("fighter_" + id + "_" + c.name + "_" + std::to_string(f), PaintFighter, fighters[i].size, fighters[i].size, i, static_cast<int>(c.anim),
            {}, f, c.frames);
    // The boom is 2.4 units whatever the fighter's own size.
    for (int f = 0; f < 6; ++f)
      add("fighter_" + id + "_boom_" + std::to_string(f), PaintFighterBoom, 2.4, 2.4, i, 0, {}, f, 6);
    for (int star = 1; star <= 3; ++star)
      add("fighter_" + id + "_star_" + std::to_string(star), PaintFighterStar, 0.5, 0.18, i, star);
  }
  for (const Symbolic& b : kBonds) {
    // The plain picture passes star 0, so the level pictures below pass level + 1: level 0 arrives
    // as 1 and level 4 as 5.
    add(std::string("bond_") + b.id, PaintBond, 170 * kRefPixel, 56 * kRefPixel, static_cast<int>(b.emblem), 0, b.color);
    // One entry look per bond level: grey while inactive, lit with a pip per level above.
    for (int level = 0; level <= 4; ++level)
      add(std::string("bond_") + b.id + "_" + std::to_string(level), PaintBond, 170 * kRefPixel, 56 * kRefPixel,
          static_cast<int>(b.emblem), level + 1, b.color);
  }
  for (const Symbolic& b : kItems)
    add(std::string("item_") + b.id, PaintBadge, 0.4, 0.4, static_cast<int>(b.emblem), 1, b.color);
  // Statuses share the items' painter but pass star 0 where items pass 1.
  for (const Symbolic& b : kStatuses)
    add(std::string("status_") + b.id, PaintBadge, 0.35, 0.35, static_cast<int>(b.emblem), 0, b.color);
  // Marks on the enemy icons of the next-wave preview: a skill caster, a boss.
  add("mark_skill", PaintBadge, 28 * kRefPixel, 28 * kRefPixel, static_cast<int>(EmblemId::Burst), 0, {0.5, 0.3, 0.8});
  add("mark_boss", PaintBadge, 32 * kRefPixel, 32 * kRefPixel, static_cast<int>(EmblemId::Skull), 0, {0.8, 0.15, 0.15});
  // Counts the names as they are added, so each icon's kind is its place in kHudNames: coin is 0
  // and star is 12. Inserting a name in the middle shifts every icon after it.
  int hud = 0;
  for (const char* name : kHudNames) {
    add(std::string("icon_") + name, PaintIcon, 80 * kRefPixel, 80 * kRefPixel, hud++);
  }
  for (const Fixed& f : kFixed) {
    double scale = f.ui ? kRefPixel : 1;
    add(f.name, f.paint, f.w * scale, f.h * scale, f.kind, 0, f.color);
  }
  // Has to follow every add: it changes only entries already in the map, and a later add would
  // overwrite the whole recipe, detail included.
  ShowLarger(out);
  return out;
}

}  // namespace

// The count may be null when only the rows are wanted. The array is static, so the pointer stays
// valid and the caller must not free it.
const EnemyLook* EnemyLooks(int* count) {
  if (count) *count = static_cast<int>(sizeof(kEnemies) / sizeof(kEnemies[0]));
  return kEnemies;
}

const std::map<std::string, Recipe>& Catalog() {
  // Built on the first call, which C++ makes safe when several threads arrive together. The map
  // does not change afterwards, so ArtBook::DrawEach can share pointers to its entries among
  // threads, and its order makes ArtBook::Names sorted.
  static const std::map<std::string, Recipe> catalog = Build();
  return catalog;
}

}  // namespace td::art
