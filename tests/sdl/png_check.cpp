// Checks a screenshot: it loads as a PNG of the expected size and is not one flat colour (a
// blank frame means nothing was drawn).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "png_check: cannot load %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return 1;
  int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  int code = 0;
  if (s->w != w || s->h != h) {
    std::fprintf(stderr, "png_check: %s is %dx%d, expected %dx%d\n", argv[1], s->w, s->h, w, h);
    code = 1;
  } else {
    // A drawn frame has many colours: backgrounds, sprites, antialiased text.
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; y += 3) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; x += 3) colours.insert(row[x]);
    }
    if (colours.size() < 16) {
      std::fprintf(stderr, "png_check: %s has only %zu colours: nothing was drawn\n", argv[1], colours.size());
      code = 1;
    }
  }
  SDL_FreeSurface(s);
  return code;
}
