#pragma once
// The art module's images as the renderer needs them: a plain view, so the renderer depends on
// nothing but pixels, sizes and the sprite names.
#include <cstdint>
#include <memory>
#include <string>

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
  // False for a name the art does not draw.
  bool Get(const std::string& name, SpritePixels& out);
  void DrawAll();

 private:
  struct Book;
  std::unique_ptr<Book> book_;
};

// The data loader's sprite check.
bool KnownSprite(const std::string& name);

}  // namespace td::sdl
