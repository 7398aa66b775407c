// The art pack the browser build reads: what the baker writes reads back pixel for pixel, and a
// damaged pack is refused with the file named instead of showing garbage or crashing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "art/art.h"
#include "backends/web/art_pack.h"

namespace td {
namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("td_pack_test_" + name)).string();
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pictures that take every path of the packing: long runs, recent colours, small and large
// steps, alpha-only steps (glows), and noise that only literal colours can hold.
PackedSprite Synthetic(const std::string& name, int w, int h, int pattern) {
  PackedSprite s{name, w, h, 1.5f, 0.25f, std::vector<uint8_t>(size_t(w) * h * 4)};
  std::mt19937 random(7);
  for (int i = 0; i < w * h; ++i) {
    uint8_t* p = &s.rgba[size_t(i) * 4];
    switch (pattern) {
      case 0: p[0] = 200, p[1] = 10, p[2] = 10, p[3] = 255; break;                      // one flat fill
      case 1: p[0] = uint8_t(i), p[1] = uint8_t(i / 3), p[2] = 90, p[3] = 255; break;  // gradients
      case 2: p[0] = 250, p[1] = 240, p[2] = 80, p[3] = uint8_t(i * 7); break;         // a glow's alpha
      case 3: for (int k = 0; k < 4; ++k) p[k] = uint8_t(random()); break;              // noise
      default: p[0] = uint8_t((i / 5) % 3 * 100), p[1] = 0, p[2] = 0, p[3] = uint8_t(i % 2 * 255); break;
    }
  }
  return s;
}

TEST(ArtPack, WhatTheBakerWritesReadsBackExactly) {
  std::vector<PackedSprite> sprites;
  // Real pictures: a full-screen background, a soft burst, a tower, a small icon.
  ArtBook book;
  for (const char* name : {"ui_menu_background", "fx_saturn_burst", "tower_guitar_1", "icon_coin"}) {
    const ArtImage* img = book.Get(name);
    ASSERT_NE(img, nullptr) << name;
    sprites.push_back({name, img->width, img->height, img->worldWidth, img->worldHeight, img->rgba});
  }
  for (int pattern = 0; pattern < 5; ++pattern)
    sprites.push_back(Synthetic("z_pattern_" + std::to_string(pattern), 97, 13, pattern));
  const std::vector<PackedSprite> expected = sprites;  // written sorted; these are already

  const std::string path = TempPath("roundtrip.pack");
  std::string error;
  ASSERT_TRUE(WriteArtPack(path, sprites, error)) << error;
  ArtPack pack;
  ASSERT_TRUE(pack.Open(path, error)) << error;
  ASSERT_EQ(pack.names().size(), expected.size());
  for (const PackedSprite& want : expected) {
    SCOPED_TRACE(want.name);
    const ArtPack::Entry* e = pack.Find(want.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->width, want.width);
    EXPECT_EQ(e->height, want.height);
    EXPECT_EQ(e->worldWidth, want.worldWidth);
    EXPECT_EQ(e->worldHeight, want.worldHeight);
    std::vector<uint8_t> got;
    ASSERT_TRUE(pack.Unpack(*e, got));
    EXPECT_TRUE(got == want.rgba);
  }
  EXPECT_EQ(pack.Find("no_such_sprite"), nullptr);
  // The flat art packs small: the whole background in well under a tenth of its pixels.
  const ArtPack::Entry* background = pack.Find("ui_menu_background");
  EXPECT_LT(background->size, size_t(background->width) * background->height * 4 / 10);
  std::filesystem::remove(path);
}

TEST(ArtPack, DamagedPacksAreRefusedWithTheFileNamed) {
  const std::string path = TempPath("good.pack");
  std::string error;
  ASSERT_TRUE(WriteArtPack(path, {Synthetic("a", 8, 8, 1), Synthetic("b", 8, 8, 3)}, error)) << error;
  const std::vector<uint8_t> good = ReadAll(path);
  std::filesystem::remove(path);

  auto swapNames = good;  // "a" and "b" in the wrong order
  for (size_t i = 12; i + 1 < swapNames.size(); ++i)
    if (swapNames[i] == 1 && swapNames[i + 1] == 0 && swapNames[i + 2] == 'a') { swapNames[i + 2] = 'c'; break; }
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"not a pack", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not an art pack"},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), "cut short after 0 of 2"},
      {"cut in the pixels", std::vector<uint8_t>(good.begin(), good.end() - 5), "cut short after 1 of 2"},
      {"bytes after the end", [&] { auto b = good; b.push_back(0); return b; }(), "unexpected bytes"},
      {"names out of order", swapNames, "sorted order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArtPack pack;
    error.clear();
    EXPECT_FALSE(pack.Parse(c.bytes, "art/test.pack", error));
    EXPECT_NE(error.find("art/test.pack: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(pack.names().empty());
  }

  ArtPack missing;
  EXPECT_FALSE(missing.Open(TempPath("absent.pack"), error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(ArtPack, DamagedPixelsNeverUnpackPastThePicture) {
  const PackedSprite s = Synthetic("noise", 31, 7, 3);
  std::vector<uint8_t> packed = PackPixels(s.rgba.data(), 31 * 7);
  std::vector<uint8_t> out;
  ASSERT_TRUE(UnpackPixels(packed.data(), packed.size(), 31 * 7, out));
  EXPECT_TRUE(out == s.rgba);
  // Too few codes, too many codes, and a run longer than the picture all fail.
  EXPECT_FALSE(UnpackPixels(packed.data(), packed.size() - 1, 31 * 7, out));
  EXPECT_FALSE(UnpackPixels(packed.data(), packed.size(), 31 * 7 - 1, out));
  const uint8_t longRun[] = {0xc0 | 60, 0xc0 | 60};
  EXPECT_FALSE(UnpackPixels(longRun, sizeof longRun, 100, out));
}

}  // namespace
}  // namespace td
