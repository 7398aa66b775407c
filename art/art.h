#pragma once
// The game's sprites, drawn by our own vector code into RGBA images. Knows nothing of any window
// or renderer: a backend turns these images into its textures.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace td {

// Not called Image: the UI's Image component owns td::Image, and two classes of one name in one
// program break at link time (their destructors are merged).
struct ArtImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight RGBA8, row-major, top row first
  // The sprite's size in world units at scale 1 (UI sprites: their natural size in 1920x1080
  // reference pixels divided by 80).
  float worldWidth = 1, worldHeight = 1;
};

class ArtBook {
 public:
  // pixelsPerUnit: image pixels per world unit; 80 matches the 1920x1080 reference screen, a
  // high-density window passes more so sprites stay crisp.
  explicit ArtBook(float pixelsPerUnit = 80);
  bool Has(const std::string& name) const;
  const ArtImage* Get(const std::string& name);  // drawn on first use, cached; null if unknown
  void DrawAll();
  // Draws the named pictures on several threads and hands each to `take` on the calling thread
  // as soon as it is done, in no fixed order. They are not kept: a window copies them into its
  // textures, so the book never holds a second copy. Unknown names are skipped.
  using Take = std::function<void(const std::string& name, ArtImage&& image)>;
  void DrawEach(const std::vector<std::string>& names, const Take& take);
  // Frees a kept picture; a later Get draws it again.
  void Forget(const std::string& name) { cache_.erase(name); }
  std::vector<std::string> Names() const;  // sorted

 private:
  float pixelsPerUnit_;
  std::unordered_map<std::string, ArtImage> cache_;
};

// Whether the art knows how to draw this sprite name: the data loader's sprite check.
bool IsKnownSprite(const std::string& name);

}  // namespace td
