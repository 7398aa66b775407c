// The browser's sprites: read from the art pack the baking tool drew at the reference density
// (the window build draws them itself, at its own density). The pack is preloaded with the page.
#include <cstdio>
#include <unordered_map>

#include "backends/sdl/sprites.h"
#include "backends/web/art_pack.h"

namespace td::sdl {

namespace {

constexpr const char* kPackPath = "/art/art.pack";

const ArtPack& Pack() {
  static const ArtPack pack = [] {
    ArtPack p;
    std::string error;
    if (!p.Open(kPackPath, error)) std::fprintf(stderr, "td: %s: the game shows no pictures\n", error.c_str());
    return p;
  }();
  return pack;
}

}  // namespace

// Unpacked pictures wait here until the renderer has its texture.
struct SpriteSource::Book {
  std::unordered_map<std::string, std::vector<uint8_t>> kept;
};

SpriteSource::SpriteSource(float /*pixelsPerUnit: the pack has one density*/) : book_(std::make_unique<Book>()) {}
SpriteSource::~SpriteSource() = default;

bool SpriteSource::Get(const std::string& name, SpritePixels& out) {
  const ArtPack::Entry* e = Pack().Find(name);
  if (!e) return false;
  auto it = book_->kept.find(name);
  if (it == book_->kept.end()) {
    std::vector<uint8_t> rgba;
    if (!Pack().Unpack(*e, rgba)) {
      std::fprintf(stderr, "td: %s: the picture of \"%s\" is damaged\n", kPackPath, name.c_str());
      return false;
    }
    it = book_->kept.emplace(name, std::move(rgba)).first;
  }
  out.width = e->width;
  out.height = e->height;
  out.rgba = it->second.data();
  out.worldWidth = e->worldWidth;
  out.worldHeight = e->worldHeight;
  return true;
}

void SpriteSource::Release(const std::string& name) { book_->kept.erase(name); }

void SpriteSource::DrawEach(const std::vector<std::string>& names, const Take& take) {
  for (const std::string& name : names) {
    SpritePixels px;
    if (!Get(name, px)) continue;
    take(name, px);
    Release(name);
  }
}

bool KnownSprite(const std::string& name) { return Pack().Find(name) != nullptr; }

std::vector<std::string> AllSprites() { return Pack().names(); }

}  // namespace td::sdl
