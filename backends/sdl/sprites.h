#pragma once
// The art module's images as the renderer needs them: a plain view, so the renderer depends on
// nothing but pixels, sizes and the sprite names.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace td::sdl {

struct SpritePixels {
  int width = 0, height = 0;
  const uint8_t* rgba = nullptr;  // straight RGBA8, top row first
  float worldWidth = 1, worldHeight = 1;
};

class SpriteSource {
 public:
  // pixelsPerUnit: device pixels per world unit of the window the art is drawn for.
  explicit SpriteSource(float pixelsPerUnit);
  ~SpriteSource();
  // False for a name the art does not draw. The pixels stay until Release.
  bool Get(const std::string& name, SpritePixels& out);
  // Frees the pixels Get kept (the texture has them now); a later Get draws them again.
  void Release(const std::string& name);
  // Draws the named sprites on several threads and hands each to `take` on this thread; the
  // pixels are gone when `take` returns.
  using Take = std::function<void(const std::string& name, const SpritePixels& pixels)>;
  void DrawEach(const std::vector<std::string>& names, const Take& take);

 private:
  struct Book;
  std::unique_ptr<Book> book_;
};

// The data loader's sprite check.
bool KnownSprite(const std::string& name);
// Every sprite the art draws, sorted.
std::vector<std::string> AllSprites();

}  // namespace td::sdl
