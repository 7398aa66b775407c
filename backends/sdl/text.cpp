/*
 * Turns label text into pixels with one open font face that is resized on demand. Open must
 * succeed first, because it sets the path and face index that Font loads from. RenderLabel then
 * asks Font for the size and passes the face to Render, which breaks the text into lines and joins
 * their pictures into one surface.
 */
#include "backends/sdl/text.h"

#include <algorithm>
#include <filesystem>

namespace td::sdl {

namespace {

// Face 2 of the Noto collection is Simplified Chinese; face 0 would draw Japanese glyph shapes.
struct FontChoice {
  const char* path;
  int face;
};
constexpr FontChoice kFonts[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
};

}  // namespace

TextCache::~TextCache() {
  Clear();
  if (font_) TTF_CloseFont(font_);
}

bool TextCache::Open(std::string& error) {
  for (const FontChoice& f : kFonts) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f.path, ec)) continue;
    path_ = f.path;
    faceIndex_ = f.face;
    if (Font(32)) return true;
  }
  error = "no Chinese font found: install fonts-noto-cjk (" + std::string(kFonts[0].path) + ") or fonts-wqy-microhei (" +
          kFonts[1].path + ")";
  // A file that exists but fails to load has already set path_.
  path_.clear();
  return false;
}

// One open face serves every size: a face of the CJK collection holds megabytes of tables, so a
// face per size would cost that again for each size the screens use.
TTF_Font* TextCache::Font(int pixelSize) {
  if (!font_) {
    font_ = TTF_OpenFontIndex(path_.c_str(), pixelSize, faceIndex_);
    if (!font_) return nullptr;
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    fontSize_ = pixelSize;
  }
  // fontSize_ moves only when the resize worked, so a failure gives null below instead of a face
  // at the wrong size.
  if (pixelSize != fontSize_ && TTF_SetFontSize(font_, pixelSize) == 0) fontSize_ = pixelSize;
  return fontSize_ == pixelSize ? font_ : nullptr;
}

SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth, int alignment) {
  std::vector<std::string> lines = BreakLines(text, wrapWidth, [font](const std::string& line) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, line.c_str(), &w, &h);
    return w;
  });
  if (lines.size() == 1) return TTF_RenderUTF8_Blended(font, lines[0].c_str(), color);
  std::vector<SDL_Surface*> parts;
  int width = 1, skip = TTF_FontLineSkip(font);
  for (const std::string& l : lines) {
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), color);
    if (s) width = std::max(width, s->w);
    // Null parts are kept so that the index still gives the row: the third line sits at 2 * skip
    // even after a blank one.
    parts.push_back(s);
  }
  int height = skip * static_cast<int>(lines.size());
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Clear pixels get the text's colour, not black, so smooth scaling does not darken the glyph
  // edges.
  if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    if (out) {
      int x = alignment == 1 ? (width - parts[i]->w) / 2 : alignment == 2 ? width - parts[i]->w : 0;
      SDL_Rect dst{x, static_cast<int>(i) * skip, parts[i]->w, parts[i]->h};
      SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
      SDL_BlitSurface(parts[i], nullptr, out, &dst);
    }
    // Reached without `out` too, so the line surfaces are freed on failure.
    SDL_FreeSurface(parts[i]);
  }
  return out;
}

SDL_Surface* TextCache::RenderLabel(const std::string& text, int pixelSize, SDL_Color color, int wrapWidth,
                                    int alignment) {
  TTF_Font* font = Font(pixelSize);
  return font ? Render(font, text, color, wrapWidth, alignment) : nullptr;
}

}  // namespace td::sdl
