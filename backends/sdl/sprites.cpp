#include "backends/sdl/sprites.h"

#include "art/art.h"

namespace td::sdl {

struct SpriteSource::Book {
  explicit Book(float ppu) : art(ppu) {}
  ArtBook art;
};

SpriteSource::SpriteSource(float pixelsPerUnit) : book_(std::make_unique<Book>(pixelsPerUnit)) {}
SpriteSource::~SpriteSource() = default;

bool SpriteSource::Get(const std::string& name, SpritePixels& out) {
  const auto* img = book_->art.Get(name);
  if (!img || img->width <= 0 || img->height <= 0 || img->rgba.size() < size_t(img->width) * img->height * 4)
    return false;
  out.width = img->width;
  out.height = img->height;
  out.rgba = img->rgba.data();
  out.worldWidth = img->worldWidth;
  out.worldHeight = img->worldHeight;
  return true;
}

void SpriteSource::DrawAll() { book_->art.DrawAll(); }

bool KnownSprite(const std::string& name) { return IsKnownSprite(name); }

}  // namespace td::sdl
