// The art draws every sprite the data names, at the sizes the screen layout expects, and refuses
// names it cannot draw, both directly and as the data loader's sprite check.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "art/art.h"
#include "engine/core/engine.h"
#include "engine/data/scene_library.h"
#include "engine/data/templates.h"
#include "game/register.h"
#include "tests/common/name_list.h"

namespace td {
namespace {

// Both the drawing test and the list test below read their names through this, so they judge the
// same list.
std::vector<std::string> DataSpriteNames() { return DataNameList("sprites.txt"); }

// Steps through the alpha bytes only, at offsets 3, 7, 11 and so on. A pixel counts when its alpha
// is above 8 of 255, so a picture holding nothing but a faint trace still reads as blank, as does
// an empty buffer.
bool AnyOpaque(const ArtImage& img) {
  for (size_t i = 3; i < img.rgba.size(); i += 4)
    if (img.rgba[i] > 8) return true;
  return false;
}

TEST(Art, DrawsEverySpriteTheDataNames) {
  auto names = DataSpriteNames();
  // Without this floor an empty or shortened list would let the loop below pass with little or
  // nothing drawn.
  ASSERT_GT(names.size(), 100u);
  ArtBook book;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(book.Has(name));
    const ArtImage* img = book.Get(name);
    ASSERT_NE(img, nullptr);
    ASSERT_GT(img->width, 0);
    ASSERT_GT(img->height, 0);
    // Four bytes per pixel with no padding between rows; the contact sheet below indexes the
    // pixels on that basis.
    ASSERT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4);
    EXPECT_TRUE(AnyOpaque(*img));
  }
}

// Pixels are world units times density: ui_bar_back is 0.125 units high, so 80 per unit gives 10
// pixels. The last case would be 24 * 320 = 7680 by 4320 pixels; both sides shrink by 4096 / 7680
// to 4096 by 2304, while its world size stays 24 by 13.5, so a capped picture still covers the
// same area.
TEST(Art, SizesFollowWorldUnitsAndPixelDensity) {
  struct Case {
    const char* name;
    float ppu;
    int width, height;
    float worldWidth, worldHeight;
  };
  const Case cases[] = {
      {"tower_brass_1", 80, 80, 80, 1, 1},
      {"tower_sun_3", 160, 160, 160, 1, 1},
      {"enemy_walker_walk_0", 80, 80, 80, 1, 1},
      {"ui_button", 80, 240, 80, 3, 1},
      {"ui_button", 120, 360, 120, 3, 1},
      {"card_harmonica", 80, 240, 240, 3, 3},
      {"ui_bar_back", 80, 80, 10, 1, 0.125f},
      {"ui_menu_background", 80, 1920, 1080, 24, 13.5f},
      {"ui_menu_background", 320, 4096, 2304, 24, 13.5f},  // capped to one texture's size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.ppu));
    // The density belongs to the book, so each case needs a book of its own.
    ArtBook book(c.ppu);
    const ArtImage* img = book.Get(c.name);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, c.width);
    EXPECT_EQ(img->height, c.height);
    EXPECT_FLOAT_EQ(img->worldWidth, c.worldWidth);
    EXPECT_FLOAT_EQ(img->worldHeight, c.worldHeight);
  }
}

// The window's up-front drawing: each known name once, the same pixels Get draws, nothing kept.
TEST(Art, DrawEachHandsOverEveryNamedPictureOnceAndKeepsNone) {
  ArtBook book;
  // One name comes twice and one is unknown: the first must be handed over a single time, the
  // second left out without stopping the rest.
  const std::vector<std::string> names = {"ui_panel", "tower_brass_1", "no_such_sprite", "tower_brass_1",
                                          "enemy_walker_walk_3", "ui_button"};
  std::map<std::string, int> handed;
  std::map<std::string, std::vector<uint8_t>> pixels;
  // The picture arrives as an rvalue, so the callback may move its pixels out instead of copying
  // them.
  book.DrawEach(names, [&](const std::string& name, ArtImage&& img) {
    ++handed[name];
    pixels[name] = std::move(img.rgba);
  });
  // Comparing whole maps catches a missing name, an extra one and a repeat at once. A map sorts
  // its keys, so the order of delivery is not checked.
  EXPECT_EQ(handed, (std::map<std::string, int>{
                        {"enemy_walker_walk_3", 1}, {"tower_brass_1", 1}, {"ui_button", 1}, {"ui_panel", 1}}));
  // A second book draws the comparison pictures, so nothing held by the first can make them match.
  ArtBook fresh;
  for (const auto& [name, rgba] : pixels) EXPECT_EQ(rgba, fresh.Get(name)->rgba) << name;
}

TEST(Art, RefusesNamesItCannotDraw) {
  ArtBook book;
  // In turn: empty, a star past 3, no star at all, a frame past 7, wrong case, and a trailing
  // space. Names must match exactly.
  for (const char* name : {"", "tower_brass_4", "tower_brass", "enemy_walker_walk_8", "Tower_brass_1", "ui_button "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(book.Has(name));
    EXPECT_FALSE(IsKnownSprite(name));
    EXPECT_EQ(book.Get(name), nullptr);
  }
}

TEST(Art, EveryTowerKindHasItsFullSetAndFramesMove) {
  const char* kinds[] = {"rifle", "grenade", "deagle", "magun", "shotgun", "sniper", "magicgun", "phone",
                         "computer", "earphone", "camera", "tv", "ipad", "clock", "round", "triangle",
                         "guitar", "brass", "bass", "drum", "harmonica", "violin", "piano", "elecmusic",
                         "uranus", "mars", "saturn", "earth", "neptune", "jupiter", "sun"};
  ArtBook book;
  std::vector<std::pair<std::string, const ArtImage*>> icons;  // the book keeps its images in place
  for (const char* k : kinds) {
    std::string id = k;
    for (const std::string& n : {"tower_" + id + "_1", "tower_" + id + "_2", "tower_" + id + "_3", "card_" + id,
                                 "proj_" + id, "proj_" + id + "_skill"})
      EXPECT_TRUE(book.Has(n)) << n;
    const ArtImage* one = book.Get("tower_" + id + "_1");
    const ArtImage* three = book.Get("tower_" + id + "_3");
    // Stops the test here on a null picture, because the lines below dereference both.
    ASSERT_TRUE(one && three);
    EXPECT_NE(one->rgba, three->rgba) << id << ": three stars look like one";
    // Each kind is compared with all those before it, so the 31 kinds make 465 pairs. Only the
    // one-star pictures are compared.
    for (const auto& [other, picture] : icons)
      EXPECT_NE(picture->rgba, one->rgba) << id << " and " << other << " share a picture";
    icons.emplace_back(id, one);
  }
  // Long enough for an animation step of firetime 7, and the frames differ.
  for (const char* cycle : {"walk", "attack", "skill"}) {
    std::string base = std::string("enemy_walker_") + cycle + "_";
    EXPECT_TRUE(book.Has(base + "7")) << base;
    EXPECT_NE(book.Get(base + "0")->rgba, book.Get(base + "2")->rgba) << base;
  }
  EXPECT_NE(book.Get("enemy_walker_die_0")->rgba, book.Get("enemy_walker_die_5")->rgba);
}

// Loads every scene and template of data/ with the art's check installed. The window draws up
// front only what data/sprites.txt and data/sounds.txt list, so every name the data uses must be
// on its list (one missing would be drawn in the middle of play).
TEST(Art, DataLoadsWithTheArtCheckAndItsListsHoldEveryNameItUses) {
  RegisterGameComponents();
  EngineConfig config;
  config.dataRoot = std::string(TD_SOURCE_DIR) + "/data";
  Engine engine(config);
  std::set<std::string> sprites, sounds;
  // Must be installed before the loads below: the set fills only as the loader asks about names.
  // The same call gives the art's verdict, so an unknown sprite also fails its load.
  engine.scenes().checks().sprite = [&](const std::string& name) {
    sprites.insert(name);
    return IsKnownSprite(name);
  };
  // Accepts every sound, since here the names are only gathered; the comparison with sounds.txt
  // comes at the end.
  engine.scenes().checks().sound = [&](const std::string& name) {
    sounds.insert(name);
    return true;
  };
  for (const std::string& name : engine.templates().Names()) {
    std::string error;
    EXPECT_NE(engine.templates().Get(name, &error), nullptr) << name << ": " << error;
  }
  for (const std::string& name : engine.scenes().Names()) EXPECT_TRUE(engine.LoadSceneNow(name)) << engine.lastError();
  // Shows that the checks really ran; with empty sets the loops below would pass without testing
  // anything.
  ASSERT_GT(sprites.size(), 100u);
  ASSERT_FALSE(sounds.empty());
  const auto spriteList = DataSpriteNames(), soundList = DataNameList("sounds.txt");
  const std::set<std::string> listedSprites(spriteList.begin(), spriteList.end());
  const std::set<std::string> listedSounds(soundList.begin(), soundList.end());
  // Checks one direction only: a listed name that the data never uses is no failure.
  for (const std::string& name : sprites) EXPECT_TRUE(listedSprites.count(name)) << name << " is not in sprites.txt";
  for (const std::string& name : sounds) EXPECT_TRUE(listedSounds.count(name)) << name << " is not in sounds.txt";
}

TEST(Art, AnUnknownSpriteInDataIsALoadErrorNamingFileAndField) {
  EngineConfig config;
  config.dataRoot = std::string(TD_SOURCE_DIR) + "/tests/art/fixtures/data";
  Engine engine(config);
  engine.scenes().checks().sprite = IsKnownSprite;
  std::string error;
  // A good template must load first, which shows that the fixture folder is found and that the
  // check does not refuse everything.
  EXPECT_NE(engine.templates().Get("ok", &error), nullptr) << error;
  EXPECT_FALSE(engine.LoadSceneNow("BadSprite"));
  const std::string& msg = engine.lastError();
  EXPECT_NE(msg.find("scenes/BadSprite.json: objects[0].components[0] (SpriteRenderer).sprite: unknown sprite "
                     "\"tower_brass_4\""),
            std::string::npos)
      << msg;
}

// Draws every sprite once, reports the time, and writes a contact sheet to look at.
TEST(Art, ContactSheet) {
  ArtBook book;
  auto start = std::chrono::steady_clock::now();
  book.DrawAll();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto names = book.Names();
  std::printf("DrawAll: %zu sprites in %.3f s\n", names.size(), seconds);
  RecordProperty("DrawAllSeconds", std::to_string(seconds));

  // Rows round up, so a part-filled last row gets its space: 25 names give (25 + 23) / 24 = 2
  // rows.
  const int cell = 96, cols = 24, rows = static_cast<int>((names.size() + cols - 1) / cols);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * cell);
  cairo_t* cr = cairo_create(sheet);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const ArtImage* img = book.Get(names[i]);
    ASSERT_NE(img, nullptr);
    int x = (i % cols) * cell, y = (i / cols) * cell;
    cairo_rectangle(cr, x, y, cell, cell);
    // Column plus row decides the shade, so cells that share an edge always differ.
    bool odd = ((i % cols) + (i / cols)) % 2;
    cairo_set_source_rgb(cr, odd ? 0.36 : 0.42, odd ? 0.4 : 0.46, odd ? 0.36 : 0.42);
    cairo_fill(cr);
    // Straight RGBA back to cairo's premultiplied pixels.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img->width, img->height);
    uint8_t* px = cairo_image_surface_get_data(s);
    // Cairo sets the byte length of its rows, so the writes below step by this stride, while the
    // reads from rgba step by width.
    int stride = cairo_image_surface_get_stride(s);
    for (int yy = 0; yy < img->height; ++yy)
      for (int xx = 0; xx < img->width; ++xx) {
        const uint8_t* p = &img->rgba[(static_cast<size_t>(yy) * img->width + xx) * 4];
        uint32_t a = p[3];
        // ARGB32 is one native-endian word with alpha in the top byte, and each colour is scaled
        // by alpha: 200 at alpha 128 becomes 200 * 128 / 255 = 100.
        uint32_t v = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        *reinterpret_cast<uint32_t*>(px + yy * stride + xx * 4) = v;
      }
    // Cairo must be told that its pixels were changed directly, or it may paint from stale data.
    cairo_surface_mark_dirty(s);
    // Fits the longer side into 92 pixels, leaving a margin of 2. A 240 by 80 picture scales by
    // about 0.383 to 92 by 30.7, centred 2 across and 32.7 down.
    double fit = (cell - 4.0) / std::max(img->width, img->height);
    cairo_save(cr);
    // Moves before scaling, so the offset is in sheet pixels; the other way round it would be
    // shrunk by fit as well.
    cairo_translate(cr, x + (cell - img->width * fit) / 2, y + (cell - img->height * fit) / 2);
    cairo_scale(cr, fit, fit);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    // Drops this cell's move and scale, which would otherwise add up from picture to picture.
    cairo_restore(cr);
    cairo_surface_destroy(s);
  }
  cairo_destroy(cr);
  // Next to the test binary, in the build directory.
  std::string path = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "art_contact_sheet.png").string();
  std::printf("contact sheet: %s\n", path.c_str());
  EXPECT_EQ(cairo_surface_write_to_png(sheet, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(sheet);
}

}  // namespace
}  // namespace td
