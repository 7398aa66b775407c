#pragma once
// Turns the engine's draw list into pixels with an SDL_Renderer: world sprites and lines through
// the camera, then UI images and text on the letterboxed reference screen, in list order.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backends/sdl/letterbox.h"
#include "backends/sdl/sprites.h"
#include "backends/sdl/text.h"
#include "engine/render/draw_list.h"

namespace td::sdl {

// The largest rect of the given width / height ratio inside `r`, centred in it.
Rect FitAspect(const Rect& r, float aspect);

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, TextCache& text);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The art drawn for the window's pixel density; textures are made on first use.
  void SetArt(std::unique_ptr<SpriteSource> art);
  SpriteSource* art() { return art_.get(); }
  // Makes the textures of these sprites now, drawing them on several threads, so that the first
  // frames showing them do not wait for the art. Each picture lives in its texture only.
  void MakeTextures(const std::vector<std::string>& sprites);

  // Clears to black, fills the 16:9 area with the camera's background and draws every item.
  void Draw(const DrawList& list, const Letterbox& box);

  // Items drawn by the last Draw (for the frame statistics).
  int drawnItems() const { return drawn_; }

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    float worldWidth = 1, worldHeight = 1;
  };
  const Tex* Texture(const std::string& sprite);
  const Tex* Strip(const std::string& sprite, int repeats);
  // Fills `t` with a texture of the picture laid `repeats` times side by side.
  bool Upload(Tex& t, const SpritePixels& px, int repeats);
  void FreeTextures();

  Vec2 WorldToDevice(const Vec3& world) const;
  void DrawSprite(const DrawItem& d);
  void DrawLine(const DrawItem& d);
  // The line's texture: a strip of `repeats` tiles, else (`strip` false) the single tile.
  const Tex* LineTexture(const DrawItem& d, int repeats, bool& strip);
  void DrawUiImage(const DrawItem& d);
  void DrawUiText(const DrawItem& d);
  // A rect of the reference screen as a device-pixel quad, rotated about its centre.
  void Quad(const Rect& rect, float rotation, SDL_Color color, SDL_Texture* texture, float u1);

  SDL_Renderer* sdl_;
  TextCache& text_;
  std::unique_ptr<SpriteSource> art_;
  std::unordered_map<std::string, Tex> textures_;
  std::unordered_map<std::string, Tex> strips_;  // "name#repeats"
  std::unordered_set<std::string> missing_;  // reported once each
  Letterbox box_;
  Vec3 cameraCenter_;
  float devicePerUnit_ = 80;
  int drawn_ = 0;
};

}  // namespace td::sdl
