#pragma once
// The art drawn once, ahead of time, into one file: the browser build cannot run the vector
// drawing (its graphics library is not built for the web), so the baking tool draws every sprite
// at the reference density and the browser reads the pictures back. Plain C++: no SDL, no drawing.
//
// Layout (little-endian): "TDARTPK2", the sprite count (u32), then per sprite, sorted by name: its
// name (u16 length + bytes), width and height (u32), world width and height (f32), and its pixels
// packed (u32 length + bytes). The packing is a small lossless run / recent-colour / difference
// code over straight RGBA, top row first: the flat fills and smooth gradients of our art shrink
// to a tenth or less, and it unpacks in one pass without any library.
#include <cstdint>
#include <string>
#include <vector>

namespace td {

struct PackedSprite {
  std::string name;
  int width = 0, height = 0;
  float worldWidth = 1, worldHeight = 1;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// The pixel packing on its own (the pack uses it per sprite).
std::vector<uint8_t> PackPixels(const uint8_t* rgba, size_t pixels);
// False when `packed` does not unpack to exactly `pixels` pixels.
bool UnpackPixels(const uint8_t* packed, size_t size, size_t pixels, std::vector<uint8_t>& rgba);

// Writes the sprites (sorted by name on the way). False with the reason in `error`.
bool WriteArtPack(const std::string& path, std::vector<PackedSprite> sprites, std::string& error);

class ArtPack {
 public:
  struct Entry {
    int width = 0, height = 0;
    float worldWidth = 1, worldHeight = 1;
    size_t offset = 0, size = 0;  // the packed pixels inside the pack's bytes
  };
  // Reads the whole file. False with the file and what was wrong in `error`; the pack is then empty.
  bool Open(const std::string& path, std::string& error);
  // Reads a pack already in memory (`where` names it in errors).
  bool Parse(std::vector<uint8_t> bytes, const std::string& where, std::string& error);
  // Null for a name the pack does not hold.
  const Entry* Find(const std::string& name) const;
  // The entry's pixels as straight RGBA; false when they are damaged.
  bool Unpack(const Entry& e, std::vector<uint8_t>& rgba) const;
  const std::vector<std::string>& names() const { return names_; }  // sorted

 private:
  std::vector<uint8_t> bytes_;
  std::vector<std::string> names_;
  std::vector<Entry> entries_;  // in the order of names_
};

}  // namespace td
