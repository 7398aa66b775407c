// The label cache and Chinese line breaking, the same whichever font renderer draws the labels.
#include <algorithm>

#include "backends/sdl/text.h"

namespace td::sdl {

namespace {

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

}  // namespace

std::vector<std::string> BreakLines(const std::string& text, int wrapWidth,
                                    const std::function<int(const std::string&)>& width) {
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
          if (width(para.substr(lineStart, next - lineStart)) > wrapWidth && pos > lineStart) {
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
  SDL_Color opaque{color.r, color.g, color.b, 255};  // alpha is applied when drawing
  if (SDL_Surface* s = RenderLabel(text, pixelSize, opaque, wrapWidth, alignment)) {
    e.label.texture = SDL_CreateTextureFromSurface(renderer, s);
    e.label.width = s->w;
    e.label.height = s->h;
    if (e.label.texture) SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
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
