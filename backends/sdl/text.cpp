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

// Labels unused for this many displayed frames are freed.
constexpr uint64_t kKeepFrames = 120;

// Byte length of the UTF-8 sequence starting with `c`.
size_t SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// Chinese text has no spaces: a line may break between any two ideographs or CJK punctuation.
bool IsWide(const std::string& s, size_t at) { return static_cast<unsigned char>(s[at]) >= 0xE2; }

// Commas, stops and closing brackets stay at the end of the line they close.
bool NoBreakBefore(const std::string& s, size_t at) {
  static const char* const kClosers[] = {"，", "。", "、", "！", "？", "：", "；", "）", "」", "』", "》", "%", ",", ".",
                                         "!", "?", ":", ";", ")"};
  for (const char* c : kClosers)
    if (s.compare(at, std::char_traits<char>::length(c), c) == 0) return true;
  return false;
}

std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrapWidth <= 0) {
      lines.push_back(para);
    } else {
      // Greedy: extend the line one character at a time, remember the last allowed break.
      size_t lineStart = 0;
      while (lineStart < para.size()) {
        size_t pos = lineStart, lastBreak = std::string::npos, end = para.size();
        while (pos < para.size()) {
          size_t next = pos + SequenceLength(static_cast<unsigned char>(para[pos]));
          int w = 0, h = 0;
          TTF_SizeUTF8(font, para.substr(lineStart, next - lineStart).c_str(), &w, &h);
          if (w > wrapWidth && pos > lineStart) {
            end = (lastBreak != std::string::npos && lastBreak > lineStart) ? lastBreak : pos;
            break;
          }
          bool breakable = para[pos] == ' ' || IsWide(para, pos) || (next < para.size() && IsWide(para, next));
          if (breakable && (next >= para.size() || !NoBreakBefore(para, next))) lastBreak = next;
          pos = next;
        }
        std::string line = para.substr(lineStart, end - lineStart);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        lineStart = end;
        while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
      }
      if (para.empty()) lines.push_back("");
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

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
  if (pixelSize != fontSize_ && TTF_SetFontSize(font_, pixelSize) == 0) fontSize_ = pixelSize;
  return fontSize_ == pixelSize ? font_ : nullptr;
}

SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth, int alignment) {
  std::vector<std::string> lines = BreakLines(font, text, wrapWidth);
  if (lines.size() == 1) return TTF_RenderUTF8_Blended(font, lines[0].c_str(), color);
  std::vector<SDL_Surface*> parts;
  int width = 1, skip = TTF_FontLineSkip(font);
  for (const std::string& l : lines) {
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), color);
    if (s) width = std::max(width, s->w);
    parts.push_back(s);
  }
  int height = skip * static_cast<int>(lines.size());
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    if (out) {
      int x = alignment == 1 ? (width - parts[i]->w) / 2 : alignment == 2 ? width - parts[i]->w : 0;
      SDL_Rect dst{x, static_cast<int>(i) * skip, parts[i]->w, parts[i]->h};
      SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
      SDL_BlitSurface(parts[i], nullptr, out, &dst);
    }
    SDL_FreeSurface(parts[i]);
  }
  return out;
}

const TextCache::Label& TextCache::Get(SDL_Renderer* renderer, const std::string& text, int pixelSize, SDL_Color color,
                                       int wrapWidth, int alignment) {
  if (text.empty() || pixelSize <= 0 || path_.empty()) return empty_;
  pixelSize = std::min(pixelSize, 512);
  uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
  Key key{text, pixelSize, rgb, wrapWidth, alignment};
  auto it = labels_.find(key);
  if (it != labels_.end()) {
    it->second.lastUsed = frame_;
    return it->second.label;
  }
  Entry e;
  e.lastUsed = frame_;
  if (TTF_Font* font = Font(pixelSize)) {
    SDL_Color opaque{color.r, color.g, color.b, 255};  // alpha is applied when drawing
    if (SDL_Surface* s = Render(font, text, opaque, wrapWidth, alignment)) {
      e.label.texture = SDL_CreateTextureFromSurface(renderer, s);
      e.label.width = s->w;
      e.label.height = s->h;
      if (e.label.texture) SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(s);
    }
  }
  return labels_.emplace(std::move(key), e).first->second.label;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.label.texture) SDL_DestroyTexture(it->second.label.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  for (auto& [key, e] : labels_)
    if (e.label.texture) SDL_DestroyTexture(e.label.texture);
  labels_.clear();
}

}  // namespace td::sdl
