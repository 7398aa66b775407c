#pragma once
// Chinese labels through SDL2_ttf (in the browser: through the page's own canvas text and the
// phone's own Chinese font, see backends/web/text.cpp). Rendering a label costs far more than
// drawing it, so each (text, pixel size, colour) is rendered once into a texture and kept while
// it is in use.
#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_ttf.h>
#endif

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace td::sdl {

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Finds the CJK font (Noto Sans CJK SC, else WenQuanYi Micro Hei; the browser's own). False
  // with one line in `error` when neither is installed.
  bool Open(std::string& error);
  const std::string& fontPath() const { return path_; }

  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // device pixels
  };
  // The label for `text` at `pixelSize`, wrapped to `wrapWidth` device pixels (0: no wrapping),
  // its lines aligned 0 left, 1 centre, 2 right. Null texture for empty text or on failure.
  const Label& Get(SDL_Renderer* renderer, const std::string& text, int pixelSize, SDL_Color color, int wrapWidth,
                   int alignment);

  // Call once per displayed frame: labels unused for a while (a changing counter's old values)
  // are freed.
  void EndFrame();
  // Frees every texture (the renderer is going away).
  void Clear();
  size_t size() const { return labels_.size(); }

 private:
  // The label's pixels in a new surface (the caller frees it), null on failure.
  SDL_Surface* RenderLabel(const std::string& text, int pixelSize, SDL_Color color, int wrapWidth, int alignment);
#ifndef __EMSCRIPTEN__
  TTF_Font* Font(int pixelSize);
  SDL_Surface* Render(TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth, int alignment);
#endif

  struct Entry {
    Label label;
    uint64_t lastUsed = 0;
  };
  using Key = std::tuple<std::string, int, uint32_t, int, int>;
  std::string path_;
#ifndef __EMSCRIPTEN__
  int faceIndex_ = 0;
  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;
#endif
  std::map<Key, Entry> labels_;
  uint64_t frame_ = 0;
  Label empty_;
};

// Breaks `text` into lines no wider than `wrapWidth` (0: only at newlines) as `width` measures
// them: Chinese text breaks between any two ideographs, never before closing punctuation.
std::vector<std::string> BreakLines(const std::string& text, int wrapWidth,
                                    const std::function<int(const std::string&)>& width);

}  // namespace td::sdl
