#include "art/art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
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
  double scale = pixelsPerUnit;
  double longest = std::max(recipe.w, recipe.h) * scale;
  if (longest > kMaxSide) scale *= kMaxSide / longest;
  img.width = std::max(1, static_cast<int>(std::lround(recipe.w * scale)));
  img.height = std::max(1, static_cast<int>(std::lround(recipe.h * scale)));

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  cairo_scale(cr, img.width / recipe.w, img.height / recipe.h);
  recipe.paint(cr, recipe);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  // Cairo keeps premultiplied native-endian ARGB; the image is straight RGBA bytes.
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  const uint8_t* src = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < img.height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
    uint8_t* out = img.rgba.data() + static_cast<size_t>(y) * img.width * 4;
    for (int x = 0; x < img.width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a != 0 && a != 255) {
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      }
      out[x * 4 + 0] = static_cast<uint8_t>(r);
      out[x * 4 + 1] = static_cast<uint8_t>(g);
      out[x * 4 + 2] = static_cast<uint8_t>(b);
      out[x * 4 + 3] = static_cast<uint8_t>(a);
    }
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
