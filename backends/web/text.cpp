// Labels in the browser: drawn by the page's own canvas text with the phone's Chinese font, so the
// page ships no font file and needs no font renderer of its own. Each label is drawn once into
// pixels and kept as a texture, like the window build's labels.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/sdl/text.h"

namespace td::sdl {

namespace {

// The phone's own Simplified Chinese sans-serif face, whichever name its system gives it.
constexpr const char* kFontFamilies =
    "\"Noto Sans CJK SC\", \"Noto Sans SC\", \"Source Han Sans SC\", \"PingFang SC\", \"Hiragino Sans GB\", "
    "\"Microsoft YaHei\", \"WenQuanYi Micro Hei\", sans-serif";

// Sets the drawing font to `px` pixels; gives its ascent and line height in pixels.
// (Double quotes only in here: the C preprocessor reads this code.)
EM_JS(void, td_text_font, (int px, const char* families, int* ascent, int* lineHeight), {
  if (!Module.tdText) {
    const canvas = document.createElement("canvas");
    Module.tdText = canvas.getContext("2d", {willReadFrequently: true});
  }
  const ctx = Module.tdText;
  ctx.font = px + "px " + UTF8ToString(families);
  const m = ctx.measureText("\u56fd");
  const up = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.88;
  const down = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.24;
  HEAP32[ascent >> 2] = Math.ceil(up);
  HEAP32[lineHeight >> 2] = Math.ceil(up + down);
});

EM_JS(int, td_text_width, (const char* text), {
  return Math.ceil(Module.tdText.measureText(UTF8ToString(text)).width);
});

// Draws the lines (joined by newlines) in the current font into `w` x `h` straight RGBA pixels.
EM_JS(void, td_text_draw, (const char* joined, int w, int h, int ascent, int lineHeight, int alignment, int r, int g,
                           int b, uint8_t* out), {
  const ctx = Module.tdText;
  const font = ctx.font;
  if (ctx.canvas.width < w || ctx.canvas.height < h) {
    ctx.canvas.width = Math.max(ctx.canvas.width, w);
    ctx.canvas.height = Math.max(ctx.canvas.height, h);
    ctx.font = font;  // resizing the canvas resets its state
  }
  ctx.clearRect(0, 0, w, h);
  ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
  ctx.textBaseline = "alphabetic";
  const lines = UTF8ToString(joined).split("\n");
  lines.forEach((line, i) => {
    const lw = ctx.measureText(line).width;
    const x = alignment == 1 ? (w - lw) / 2 : alignment == 2 ? w - lw : 0;
    ctx.fillText(line, Math.round(x), ascent + i * lineHeight);
  });
  HEAPU8.set(ctx.getImageData(0, 0, w, h).data, out);
});

}  // namespace

TextCache::~TextCache() { Clear(); }

bool TextCache::Open(std::string& /*error: the browser always has a font*/) {
  path_ = "the browser's Chinese font";
  return true;
}

SDL_Surface* TextCache::RenderLabel(const std::string& text, int pixelSize, SDL_Color color, int wrapWidth,
                                    int alignment) {
  int ascent = 0, lineHeight = 0;
  td_text_font(pixelSize, kFontFamilies, &ascent, &lineHeight);
  std::vector<std::string> lines =
      BreakLines(text, wrapWidth, [](const std::string& line) { return td_text_width(line.c_str()); });
  int width = 1;
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    width = std::max(width, td_text_width(lines[i].c_str()));
    joined += (i ? "\n" : "") + lines[i];
  }
  const int height = std::max(1, lineHeight * static_cast<int>(lines.size()));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (s->pitch != width * 4) {  // 32-bit rows are never padded; the page writes them packed
    SDL_FreeSurface(s);
    return nullptr;
  }
  td_text_draw(joined.c_str(), width, height, ascent, lineHeight, alignment, color.r, color.g, color.b,
               static_cast<uint8_t*>(s->pixels));
  return s;
}

}  // namespace td::sdl
