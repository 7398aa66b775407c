// The renderer's pictures, read back from the software renderer's pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "backends/sdl/letterbox.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/session.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td::sdl {
namespace {

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

// Draws the scene's draw list at the reference size and finds where anything differs from the
// background.
Box Drawn(Engine& engine) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdlr = SDL_CreateSoftwareRenderer(surface);
  Box box;
  {
    TextCache text;
    Renderer renderer(sdlr, text);
    renderer.SetArt(std::make_unique<SpriteSource>(kReferencePixelsPerUnit));
    renderer.Draw(BuildDrawList(engine.scene()), Letterbox::Fit(1920, 1080));
    SDL_RenderPresent(sdlr);
    const auto* px = static_cast<const uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    const uint32_t background = px[0];
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1920; ++x)
        if (px[y * pitch + x] != background) {
          box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
          box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
        }
  }
  SDL_DestroyRenderer(sdlr);
  SDL_FreeSurface(surface);
  return box;
}

// A square coin in a wide or a tall rect: kept round and centred when the image asks for it,
// stretched to the rect otherwise.
TEST(RendererImage, KeepsThePicturesShapeWhenAsked) {
  struct Case {
    float w, h;
    bool keep;
    float aspect;  // of what is drawn
  } cases[] = {{200, 50, true, 1}, {50, 200, true, 1}, {200, 50, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.keep ? " keeping its shape" : " stretched"));
    Engine engine;
    Object* canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* o = engine.scene().CreateObject("Coin", canvas);
    o->AddComponent<RectTransform>()->sizeDelta = {c.w, c.h};
    auto* img = o->AddComponent<Image>();
    img->sprite.name = "icon_coin";
    img->preserveAspect = c.keep;
    engine.Step();
    Box b = Drawn(engine);
    ASSERT_GT(b.width(), 0);
    EXPECT_NEAR(static_cast<float>(b.width()) / b.height(), c.aspect, 0.1f * c.aspect);
    EXPECT_LE(b.width(), c.w + 1);
    EXPECT_LE(b.height(), c.h + 1);
    EXPECT_NEAR((b.x0 + b.x1) / 2.f, 960, 2);  // centred in its rect at the screen centre
    EXPECT_NEAR((b.y0 + b.y1) / 2.f, 540, 2);
  }
}

}  // namespace
}  // namespace td::sdl
