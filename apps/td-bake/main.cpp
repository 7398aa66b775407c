// td-bake: draws the game's art natively for the browser build, which has no vector renderer:
// the sprites at the reference density into one art pack, and the page's home-screen icons.
//   td-bake --out DIR [--names FILE]
// writes DIR/art.pack, DIR/icon-192.png and DIR/icon-512.png. With --names (data/sprites.txt)
// the pack holds only the sprites the data uses, a third of the download; else every sprite.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "backends/web/art_pack.h"

namespace {

constexpr float kReferencePixelsPerUnit = 80;  // 1080 reference pixels over 13.5 world units

// The icon shows the three-star Saturn tower on the stage choice's night sky.
constexpr const char* kIconSprite = "tower_saturn_3";

// A straight-RGBA picture as a cairo surface (premultiplied native ARGB).
cairo_surface_t* ToSurface(const td::ArtImage& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
      const uint32_t a = p[3];
      const uint32_t px = (a << 24) | ((p[0] * a + 127) / 255 << 16) | ((p[1] * a + 127) / 255 << 8) |
                          ((p[2] * a + 127) / 255);
      std::memcpy(data + size_t(y) * stride + size_t(x) * 4, &px, 4);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

bool WriteIcon(const std::string& path, int side, std::string& error) {
  // Drawn at the icon's own density, so the tower stays crisp at 512 pixels too.
  td::ArtBook probe;
  const td::ArtImage* base = probe.Get(kIconSprite);
  if (!base) {
    error = std::string("the art has no sprite ") + kIconSprite;
    return false;
  }
  const float longest = std::max(base->worldWidth, base->worldHeight);
  td::ArtBook book(static_cast<float>(side * 0.78 / longest));
  const td::ArtImage* img = book.Get(kIconSprite);

  cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* cr = cairo_create(icon);
  // Full-bleed square: the home screen cuts its own shape (round, squircle) out of it.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, side);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.13, 0.11, 0.30);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.45, 0.33, 0.55);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  cairo_surface_t* tower = ToSurface(*img);
  cairo_set_source_surface(cr, tower, (side - img->width) / 2.0, (side - img->height) / 2.0);
  cairo_paint(cr);
  cairo_surface_destroy(tower);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(icon, path.c_str());
  cairo_surface_destroy(icon);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

// A name list: one a line, blank lines and "#" comments skipped.
std::vector<std::string> ReadNames(const std::string& path, bool& ok) {
  std::vector<std::string> names;
  std::ifstream in(path);
  ok = static_cast<bool>(in);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    names.push_back(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
  }
  return names;
}

constexpr const char* kUsage = "usage: td-bake --out DIR [--names FILE]\n";

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, namesFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (a == "--names" && i + 1 < argc) {
      namesFile = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::printf("%s", kUsage);
      return 0;
    } else {
      std::fprintf(stderr, "td-bake: unknown argument \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "td-bake: --out needs a folder\n%s", kUsage);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);

  td::ArtBook book(kReferencePixelsPerUnit);
  std::vector<std::string> names = book.Names();
  if (!namesFile.empty()) {
    bool ok = false;
    names = ReadNames(namesFile, ok);
    if (!ok || names.empty()) {
      std::fprintf(stderr, "td-bake: %s: %s\n", namesFile.c_str(), ok ? "names no sprite" : "cannot be read");
      return 1;
    }
    std::set<std::string> unique;
    for (const std::string& n : names) {
      if (!book.Has(n)) {
        std::fprintf(stderr, "td-bake: %s names \"%s\", which the art does not draw\n", namesFile.c_str(), n.c_str());
        return 1;
      }
      unique.insert(n);
    }
    names.assign(unique.begin(), unique.end());
  }
  std::vector<td::PackedSprite> sprites;
  size_t bytes = 0;
  book.DrawEach(names, [&](const std::string& name, td::ArtImage&& img) {
    bytes += img.rgba.size();
    sprites.push_back({name, img.width, img.height, img.worldWidth, img.worldHeight, std::move(img.rgba)});
  });
  std::string error;
  const size_t count = sprites.size();
  if (!td::WriteArtPack(outDir + "/art.pack", std::move(sprites), error) ||
      !WriteIcon(outDir + "/icon-192.png", 192, error) || !WriteIcon(outDir + "/icon-512.png", 512, error)) {
    std::fprintf(stderr, "td-bake: %s\n", error.c_str());
    return 1;
  }
  std::printf("td-bake: %zu sprites (%.1f MB of pixels) and two icons in %s\n", count, bytes / 1e6, outDir.c_str());
  return 0;
}
