#include "backends/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/object.h"

namespace td::sdl {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0, 1) * 255.f)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A line crossing more tiles than this is drawn one piece per tile rather than as one strip.
constexpr int kMaxTiles = 64;
constexpr int kMaxPieces = 1024;  // beyond this the texture is left clamped

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, TextCache& text) : sdl_(renderer), text_(text) {}

Renderer::~Renderer() { FreeTextures(); }

void Renderer::SetArt(std::unique_ptr<SpriteSource> art) {
  FreeTextures();
  art_ = std::move(art);
}

void Renderer::FreeTextures() {
  for (auto* cache : {&textures_, &strips_}) {
    for (auto& [name, t] : *cache)
      if (t.texture) SDL_DestroyTexture(t.texture);
    cache->clear();
  }
}

void Renderer::MakeTextures(const std::vector<std::string>& sprites) {
  if (!art_) return;
  art_->DrawEach(sprites, [this](const std::string& name, const SpritePixels& px) {
    if (!textures_.count(name)) Upload(textures_[name], px, 1);
  });
}

bool Renderer::Upload(Tex& t, const SpritePixels& px, int repeats) {
  int w = px.width * repeats;
  t.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, px.height);
  if (!t.texture) return false;
  if (repeats == 1) {
    SDL_UpdateTexture(t.texture, nullptr, px.rgba, px.width * 4);
  } else {
    std::vector<uint8_t> rows(static_cast<size_t>(w) * px.height * 4);
    const size_t tileRow = static_cast<size_t>(px.width) * 4;
    for (int y = 0; y < px.height; ++y)
      for (int k = 0; k < repeats; ++k)
        std::copy_n(px.rgba + y * tileRow, tileRow, rows.data() + (static_cast<size_t>(y) * repeats + k) * tileRow);
    SDL_UpdateTexture(t.texture, nullptr, rows.data(), w * 4);
  }
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  t.width = w;
  t.height = px.height;
  t.worldWidth = px.worldWidth * repeats;
  t.worldHeight = px.worldHeight;
  return true;
}

// A sprite drawn for the first time outside MakeTextures is drawn here; either way the texture
// keeps the only copy of its pixels.
const Renderer::Tex* Renderer::Texture(const std::string& sprite) {
  auto it = textures_.find(sprite);
  if (it != textures_.end()) return it->second.texture ? &it->second : nullptr;
  Tex& t = textures_[sprite];
  SpritePixels px;
  if (!art_ || !art_->Get(sprite, px)) {
    if (missing_.insert(sprite).second) std::fprintf(stderr, "td: no art for sprite \"%s\"\n", sprite.c_str());
    return nullptr;
  }
  bool made = Upload(t, px, 1);
  art_->Release(sprite);
  return made ? &t : nullptr;
}

Vec2 Renderer::WorldToDevice(const Vec3& w) const {
  float ppu = devicePerUnit_ / box_.scale;  // reference pixels per world unit
  Vec2 ref{(w.x - cameraCenter_.x) * ppu + kScreenWidth / 2, (w.y - cameraCenter_.y) * ppu + kScreenHeight / 2};
  return box_.ToDevice(ref);
}

void Renderer::Draw(const DrawList& list, const Letterbox& box) {
  box_ = box;
  cameraCenter_ = list.cameraCenter;
  float ortho = list.orthographicSize > 0 ? list.orthographicSize : 6.75f;
  devicePerUnit_ = kScreenHeight / (2 * ortho) * box.scale;

  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  SDL_Rect area{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                static_cast<int>(std::ceil(box.width)), static_cast<int>(std::ceil(box.height))};
  SDL_Color bg = ToSdl(list.background);
  SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(sdl_, &area);
  SDL_RenderSetClipRect(sdl_, &area);

  drawn_ = 0;
  for (const DrawItem& d : list.items) {
    switch (d.kind) {
      case DrawItem::Kind::Sprite: DrawSprite(d); break;
      case DrawItem::Kind::Line: DrawLine(d); break;
      case DrawItem::Kind::UiImage: DrawUiImage(d); break;
      case DrawItem::Kind::UiText: DrawUiText(d); break;
    }
    ++drawn_;
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::DrawSprite(const DrawItem& d) {
  if (d.color.a <= 0) return;
  const Tex* t = Texture(d.sprite);
  if (!t) return;
  float w = t->worldWidth * std::fabs(d.scale.x) * devicePerUnit_;
  float h = t->worldHeight * std::fabs(d.scale.y) * devicePerUnit_;
  if (w < 0.01f || h < 0.01f) return;
  Vec2 c = WorldToDevice(d.position);
  SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  int flip = SDL_FLIP_NONE;
  if (d.flipX != (d.scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (d.scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  SDL_Color col = ToSdl(d.color);
  SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(t->texture, col.a);
  // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
  if (d.rotation == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(sdl_, t->texture, nullptr, &dst);
  else
    SDL_RenderCopyExF(sdl_, t->texture, nullptr, &dst, -d.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// A line's texture repeated side by side, so a tiled or scrolling line is one strip with u running
// straight through it instead of one piece per tile. The tile is drawn again for it: its own
// texture kept no copy.
const Renderer::Tex* Renderer::Strip(const std::string& sprite, int repeats) {
  if (repeats <= 1) return Texture(sprite);
  std::string key = sprite + "#" + std::to_string(repeats);
  auto it = strips_.find(key);
  if (it != strips_.end()) return it->second.texture ? &it->second : nullptr;
  Tex& t = strips_[key];
  SpritePixels px;
  if (!Texture(sprite) || !art_->Get(sprite, px)) return nullptr;
  bool made = Upload(t, px, repeats);
  art_->Release(sprite);
  return made ? &t : nullptr;
}

namespace {

// A line on the device: its ends and side normal, and where the texture's u runs along it.
struct LineSpan {
  Vec2 p0;
  float dx = 0, dy = 0;
  Vec2 n;
  float rate = 0, offset = 0;  // u(t) = t * rate + offset for t from 0 to 1
  float lo = 0, hi = 0;        // the u range
  float firstTile = 0;
  int repeats = 1;             // tiles the line crosses
  float U(float t) const { return t * rate + offset; }
};

// False for a line too short to draw.
bool SpanOf(const DrawItem& d, Vec2 p0, Vec2 p1, float devicePerUnit, LineSpan& s) {
  s.p0 = p0;
  s.dx = p1.x - p0.x;
  s.dy = p1.y - p0.y;
  float len = std::sqrt(s.dx * s.dx + s.dy * s.dy);
  if (len < 0.01f) return false;
  s.n = {-s.dy / len, s.dx / len};
  // Texture u along the line: stretched once end to end, or tiled per world unit of length.
  float worldLen = len / devicePerUnit;
  s.rate = d.textureMode == 1 ? worldLen * d.textureScale.x : d.textureScale.x;
  s.offset = d.textureOffset.x;
  s.lo = std::min(s.U(0), s.U(1));
  s.hi = std::max(s.U(0), s.U(1));
  s.firstTile = std::floor(s.lo);
  s.repeats = std::max(1, static_cast<int>(std::ceil(s.hi - s.firstTile - 1e-4f)));
  return true;
}

// Where the line is cut into pieces. The colour is linear between its gradient keys, so cutting
// at the keys draws it exactly with the fewest pieces; a line drawn tile by tile is cut at every
// tile as well.
std::vector<float> LineCuts(const DrawItem& d, const LineSpan& s, bool perTile) {
  std::vector<float> cuts{0, 1};
  for (const GradientKey& k : d.colorKeys) cuts.push_back(Clamp(k.time, 0, 1));
  for (const AlphaKey& k : d.alphaKeys) cuts.push_back(Clamp(k.time, 0, 1));
  if (perTile && s.rate != 0) {
    int first = static_cast<int>(std::ceil(s.lo)), last = static_cast<int>(std::floor(s.hi));
    if (last - first < kMaxPieces)
      for (int k = first; k <= last; ++k) cuts.push_back((k - s.offset) / s.rate);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return b - a < 1e-5f; }), cuts.end());
  return cuts;
}

// Two triangles per piece between cuts; u runs through a strip texture once, or through the
// piece's own tile.
void LinePieces(const DrawItem& d, const LineSpan& s, const std::vector<float>& cuts, bool strip, float devicePerUnit,
                std::vector<SDL_Vertex>& verts, std::vector<int>& idx) {
  verts.reserve(cuts.size() * 4);
  auto corner = [&](float tt, float side, float uu) {
    float w = (d.startWidth + (d.endWidth - d.startWidth) * tt) * devicePerUnit / 2;
    SDL_Vertex v;
    v.position = {s.p0.x + s.dx * tt + s.n.x * w * side, s.p0.y + s.dy * tt + s.n.y * w * side};
    v.color = ToSdl(d.LineColor(tt));
    v.tex_coord = {uu, side < 0 ? 0.f : 1.f};
    return v;
  };
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    float ta = Clamp(cuts[i], 0, 1), tb = Clamp(cuts[i + 1], 0, 1);
    if (tb - ta < 1e-6f) continue;
    float ua, ub;
    if (strip) {
      ua = (s.U(ta) - s.firstTile) / static_cast<float>(s.repeats);
      ub = (s.U(tb) - s.firstTile) / static_cast<float>(s.repeats);
    } else {
      float tile = std::floor(s.U((ta + tb) / 2));
      ua = Clamp(s.U(ta) - tile, 0, 1);
      ub = Clamp(s.U(tb) - tile, 0, 1);
    }
    int base = static_cast<int>(verts.size());
    verts.push_back(corner(ta, -1, Clamp(ua, 0, 1)));
    verts.push_back(corner(ta, 1, Clamp(ua, 0, 1)));
    verts.push_back(corner(tb, -1, Clamp(ub, 0, 1)));
    verts.push_back(corner(tb, 1, Clamp(ub, 0, 1)));
    // SDL2's software renderer blits two triangles that form an upright rectangle as one plain
    // copy and loses the texture's turn, so a vertical road would show its texture sideways. A
    // hundredth of a pixel keeps the pieces from lining up exactly.
    verts.back().position.x += 0.01f;
    for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(base + k);
  }
}

}  // namespace

// SDL2 clamps texture coordinates, so the tiles a line crosses are laid side by side in one strip
// texture and u runs through it once. Cutting the line at every tile instead bands a steep road:
// the software renderer snaps each piece's corners to whole pixels on its own, and the texture
// jumps sideways at every cut. Only a line of very many tiles, or a strip wider than the GPU
// allows, is drawn one piece per tile (`strip` false).
const Renderer::Tex* Renderer::LineTexture(const DrawItem& d, int repeats, bool& strip) {
  strip = true;
  if (d.sprite.empty()) return nullptr;
  const Tex* t = repeats > kMaxTiles ? nullptr : Strip(d.sprite, repeats);
  if (!t) {
    strip = false;
    t = Texture(d.sprite);
  }
  return t;
}

void Renderer::DrawLine(const DrawItem& d) {
  LineSpan span;
  if (!SpanOf(d, WorldToDevice(d.start), WorldToDevice(d.end), devicePerUnit_, span)) return;
  bool strip = true;
  const Tex* t = LineTexture(d, span.repeats, strip);
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  LinePieces(d, span, LineCuts(d, span, t && !strip), strip, devicePerUnit_, verts, idx);
  if (verts.empty()) return;
  SDL_BlendMode blend = d.material == "additive" ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (t) {
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->texture, 255);
    SDL_SetTextureBlendMode(t->texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(sdl_, blend);
  }
  SDL_RenderGeometry(sdl_, t ? t->texture : nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
  if (t) SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
}

void Renderer::Quad(const Rect& r, float rotation, SDL_Color color, SDL_Texture* texture, float u1) {
  Vec2 a = box_.ToDevice({r.x, r.yMax()});  // top-left on the device
  float w = r.width * box_.scale, h = r.height * box_.scale;
  float fw = w * u1;
  if (rotation == 0) {
    SDL_FRect dst{a.x, a.y, fw, h};
    if (texture) {
      SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(texture, color.a);
      int tw = 0, th = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
      SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * u1))), th};
      SDL_RenderCopyF(sdl_, texture, u1 < 1 ? &src : nullptr, &dst);
    } else {
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(sdl_, &dst);
    }
    return;
  }
  // Rotated about the centre of the whole rect, so a partly filled bar turns with its frame.
  float cx = a.x + w / 2, cy = a.y + h / 2;
  float rad = -rotation * static_cast<float>(M_PI) / 180.f;
  float cs = std::cos(rad), sn = std::sin(rad);
  auto vert = [&](float x, float y, float uu, float vv) {
    float lx = x - cx, ly = y - cy;
    SDL_Vertex v;
    v.position = {cx + lx * cs - ly * sn, cy + lx * sn + ly * cs};
    v.color = color;
    v.tex_coord = {uu, vv};
    return v;
  };
  SDL_Vertex vs[4] = {vert(a.x, a.y, 0, 0), vert(a.x + fw, a.y, u1, 0), vert(a.x, a.y + h, 0, 1),
                      vert(a.x + fw, a.y + h, u1, 1)};
  int idx[6] = {0, 1, 2, 1, 3, 2};
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(sdl_, texture, vs, 4, idx, 6);
}

Rect FitAspect(const Rect& r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  Rect out = r;
  if (r.width / r.height > aspect) out.width = r.height * aspect;
  else out.height = r.width / aspect;
  out.x = r.x + (r.width - out.width) / 2;
  out.y = r.y + (r.height - out.height) / 2;
  return out;
}

void Renderer::DrawUiImage(const DrawItem& d) {
  if (d.color.a <= 0 || d.fillAmount <= 0 || d.rect.width <= 0 || d.rect.height <= 0) return;
  SDL_Color col = ToSdl(d.color);
  if (d.sprite.empty()) {
    Quad(d.rect, d.rotation, col, nullptr, d.fillAmount);
    return;
  }
  const Tex* t = Texture(d.sprite);
  if (!t) return;
  Quad(d.preserveAspect ? FitAspect(d.rect, t->worldWidth / t->worldHeight) : d.rect, d.rotation, col, t->texture,
       d.fillAmount);
}

void Renderer::DrawUiText(const DrawItem& d) {
  if (d.text.empty() || d.color.a <= 0) return;
  int px = static_cast<int>(std::lround(d.fontSize * box_.scale));
  if (px < 4) return;
  int wrap = d.rect.width > 0 ? static_cast<int>(std::ceil(d.rect.width * box_.scale)) : 0;
  SDL_Color col = ToSdl(d.color);
  const TextCache::Label& label = text_.Get(sdl_, d.text, px, col, wrap, d.alignment);
  if (!label.texture) return;
  Vec2 tl = box_.ToDevice({d.rect.x, d.rect.yMax()});
  float w = d.rect.width * box_.scale, h = d.rect.height * box_.scale;
  float x = tl.x;
  if (d.alignment == 1) x = tl.x + (w - label.width) / 2;
  else if (d.alignment == 2) x = tl.x + w - label.width;
  float y = tl.y + (h - label.height) / 2;  // labels sit in the middle of their rect
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(label.width), static_cast<float>(label.height)};
  SDL_SetTextureAlphaMod(label.texture, col.a);
  if (d.rotation == 0) {
    SDL_RenderCopyF(sdl_, label.texture, nullptr, &dst);
  } else {
    SDL_FPoint pivot{tl.x + w / 2 - dst.x, tl.y + h / 2 - dst.y};
    SDL_RenderCopyExF(sdl_, label.texture, nullptr, &dst, -d.rotation, &pivot, SDL_FLIP_NONE);
  }
}

}  // namespace td::sdl
