/*
 * Lends the art module's images to the renderer as views without copying pixels: Get and DrawEach
 * share one ArtBook and one size check.
 */
#include "backends/sdl/sprites.h"

#include "art/art.h"

namespace td::sdl {

namespace {

bool View(const ArtImage* img, SpritePixels& out) {
  // Widening to size_t before multiplying keeps a large width times height from overflowing int; a
  // 2 x 3 image needs at least 24 bytes.
  if (!img || img->width <= 0 || img->height <= 0 || img->rgba.size() < size_t(img->width) * img->height * 4)
    return false;
  out.width = img->width;
  out.height = img->height;
  out.rgba = img->rgba.data();
  out.worldWidth = img->worldWidth;
  out.worldHeight = img->worldHeight;
  return true;
}

}  // namespace

struct SpriteSource::Book {
  explicit Book(float ppu) : art(ppu) {}
  ArtBook art;
};

SpriteSource::SpriteSource(float pixelsPerUnit) : book_(std::make_unique<Book>(pixelsPerUnit)) {}
SpriteSource::~SpriteSource() = default;

bool SpriteSource::Get(const std::string& name, SpritePixels& out) { return View(book_->art.Get(name), out); }

void SpriteSource::Release(const std::string& name) { book_->art.Forget(name); }

void SpriteSource::DrawEach(const std::vector<std::string>& names, const Take& take) {
  book_->art.DrawEach(names, [&](const std::string& name, ArtImage&& img) {
    SpritePixels px;
    // An image that fails the check is skipped, so `take` may run fewer times than there are
    // names.
    if (View(&img, px)) take(name, px);
  });
}

bool KnownSprite(const std::string& name) { return IsKnownSprite(name); }

std::vector<std::string> AllSprites() { return ArtBook().Names(); }

}  // namespace td::sdl
