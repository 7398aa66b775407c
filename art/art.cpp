#include "art/art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "art/paint.h"

namespace td {

namespace {

// Large UI pictures stay within what every GPU accepts as one texture.
constexpr int kMaxSide = 4096;

ArtImage Render(const art::Recipe& recipe, float pixelsPerUnit) {
  ArtImage img;
  img.worldWidth = static_cast<float>(recipe.w);
  img.worldHeight = static_cast<float>(recipe.h);
  double scale = pixelsPerUnit * recipe.detail;
  double longest = std::max(recipe.w, recipe.h) * scale;
  if (longest > kMaxSide) scale *= kMaxSide / longest;
  img.width = std::max(1, static_cast<int>(std::lround(recipe.w * scale)));
  img.height = std::max(1, static_cast<int>(std::lround(recipe.h * scale)));

  // Cairo draws straight into the image's own pixels (its ARGB32 rows are exactly width * 4 bytes),
  // which are then turned into straight RGBA in place: one buffer per picture.
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(img.rgba.data(), CAIRO_FORMAT_ARGB32, img.width,
                                                                 img.height, img.width * 4);
  cairo_t* cr = cairo_create(surface);
  // Cairo cannot know the pixels it was given are clear; a clear paint tells it, so it draws the
  // first shapes onto nothing exactly as on a surface of its own.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  cairo_scale(cr, img.width / recipe.w, img.height / recipe.h);
  recipe.paint(cr, recipe);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  // Cairo keeps premultiplied native-endian ARGB; the image is straight RGBA bytes.
  uint8_t* px = img.rgba.data();
  for (size_t i = 0, n = static_cast<size_t>(img.width) * img.height; i < n; ++i, px += 4) {
    uint32_t p;
    std::memcpy(&p, px, 4);
    uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (a != 0 && a != 255) {
      r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
      g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
      b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
    }
    px[0] = static_cast<uint8_t>(r);
    px[1] = static_cast<uint8_t>(g);
    px[2] = static_cast<uint8_t>(b);
    px[3] = static_cast<uint8_t>(a);
  }
  cairo_surface_destroy(surface);
  return img;
}

}  // namespace

ArtBook::ArtBook(float pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 80) {}

bool ArtBook::Has(const std::string& name) const { return IsKnownSprite(name); }

const ArtImage* ArtBook::Get(const std::string& name) {
  auto cached = cache_.find(name);
  if (cached != cache_.end()) return &cached->second;
  const auto& catalog = art::Catalog();
  auto recipe = catalog.find(name);
  if (recipe == catalog.end()) return nullptr;
  return &cache_.emplace(name, Render(recipe->second, pixelsPerUnit_)).first->second;
}

// Sprites are independent, so they are drawn on several threads, largest first so the threads
// finish together. Finished pictures queue up for the calling thread, which hands them on and
// frees them, so only the pictures in flight are held at once.
void ArtBook::DrawEach(const std::vector<std::string>& names, const Take& take) {
  const auto& catalog = art::Catalog();
  std::vector<const std::pair<const std::string, art::Recipe>*> todo;
  std::unordered_set<std::string> seen;
  for (const std::string& name : names) {
    auto recipe = catalog.find(name);
    if (recipe != catalog.end() && seen.insert(name).second) todo.push_back(&*recipe);
  }
  std::stable_sort(todo.begin(), todo.end(),
                   [](auto* a, auto* b) { return a->second.w * a->second.h > b->second.w * b->second.h; });

  std::mutex lock;
  std::condition_variable ready;
  std::deque<std::pair<size_t, ArtImage>> done;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < todo.size();) {
      ArtImage img = Render(todo[i]->second, pixelsPerUnit_);
      std::lock_guard<std::mutex> hold(lock);
      done.emplace_back(i, std::move(img));
      ready.notify_one();
    }
  };
  // The calling thread mostly waits, handing pictures on.
  unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  for (size_t handed = 0; handed < todo.size(); ++handed) {
    std::unique_lock<std::mutex> hold(lock);
    ready.wait(hold, [&] { return !done.empty(); });
    auto [i, img] = std::move(done.front());
    done.pop_front();
    hold.unlock();
    take(todo[i]->first, std::move(img));
  }
  for (std::thread& t : threads) t.join();
}

void ArtBook::DrawAll() {
  std::vector<std::string> todo;
  for (const auto& entry : art::Catalog())
    if (!cache_.count(entry.first)) todo.push_back(entry.first);
  DrawEach(todo, [this](const std::string& name, ArtImage&& img) { cache_.emplace(name, std::move(img)); });
}

std::vector<std::string> ArtBook::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : art::Catalog()) names.push_back(entry.first);
  return names;
}

bool IsKnownSprite(const std::string& name) { return art::Catalog().count(name) != 0; }

}  // namespace td
