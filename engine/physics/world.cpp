#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <typeinfo>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace td {

namespace {

// A pair reports when, between them, its two shapes have a trigger, a simulated body and an
// object that answers contact calls.
constexpr uint8_t kTrigger = 1, kBodied = 2, kHeard = 4, kReports = 7;

constexpr float kMinCell = 0.01f;
// A shape more than this many times the size most shapes stay within (all but the largest 5 %)
// does not set the cell size for everyone: it is tested against every other shape instead (one
// huge aura must not make every cell huge). Measured against the many, not the mean: a few
// towers among thousands of small shots are ordinary shapes, not big ones.
constexpr float kBigShape = 4;
constexpr double kUsualShare = 0.95;
// Cells a plain array of cells may take, per shape and at least, before cells are found by
// position instead (shapes spread far apart would leave the array nearly empty).
constexpr int64_t kCellsPerShape = 16, kMinDenseCells = 4096;
// How much wider than the widest shape cells may grow to make the plain array fit.
constexpr float kWidenCells = 1.5f;

int32_t CellOf(float v) {
  float f = std::floor(v);
  constexpr float lim = 1073741824.f;  // 2^30: far beyond any stage, safe to convert
  if (!(f > -lim)) return -(1 << 30);
  if (f > lim) return 1 << 30;
  return static_cast<int32_t>(f);
}

uint32_t CellHash(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ (static_cast<uint32_t>(y) + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 13;
  return h;
}

bool Finite(const WorldShape& s) {
  return std::isfinite(s.minX) && std::isfinite(s.minY) && std::isfinite(s.maxX) && std::isfinite(s.maxY);
}

float Extent(const WorldShape& s) { return std::max(s.maxX - s.minX, s.maxY - s.minY); }


bool Live(Handle h) {
  Collider* c = Ref<Collider>::FromHandle(h).get();
  return c && c->isActiveAndEnabled() && !c->pendingDestroy();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  const std::filesystem::path root(engine.config().dataRoot);
  const std::filesystem::path file = root / ContactLayers::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // no file: the built-in layers
  if (!layers_.Load(file, file.generic_string(), layerError_)) std::fprintf(stderr, "%s\n", layerError_.c_str());
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_)
    if (c) c->world_ = nullptr;
  for (Body* b : bodies_) b->world_ = nullptr;
}

// Colliders stay in creation order, which the pair search relies on: a new collider is the
// newest and goes last; one switched on again is put back in place before the next step. A
// leaving collider leaves a hole until then, so leaving is O(1).
void PhysicsWorld::Add(Collider* c) {
  if (c->world_) return;
  if (holes_ > 16 && holes_ > colliders_.size() / 2) SortColliders();  // many come and go while paused
  c->world_ = this;
  for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it)
    if (*it) {
      if ((*it)->seq_ > c->seq_) unsorted_ = true;
      break;
    }
  c->slot_ = colliders_.size();
  colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->world_ != this) return;
  colliders_[c->slot_] = nullptr;
  ++holes_;
  c->world_ = nullptr;
}

void PhysicsWorld::SortColliders() {
  if (!holes_ && !unsorted_) return;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
  if (unsorted_)
    std::sort(colliders_.begin(), colliders_.end(), [](const Collider* a, const Collider* b) { return a->seq_ < b->seq_; });
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
  holes_ = 0;
  unsorted_ = false;
}

// Bodies move in the order of this list, with O(1) removal: each remembers its index.
void PhysicsWorld::Add(Body* b) {
  if (b->world_) return;
  b->world_ = this;
  b->slot_ = bodies_.size();
  bodies_.push_back(b);
}

void PhysicsWorld::Remove(Body* b) {
  if (b->world_ != this) return;
  Body* last = bodies_.back();
  bodies_[b->slot_] = last;
  last->slot_ = b->slot_;
  bodies_.pop_back();
  b->world_ = nullptr;
}

void PhysicsWorld::KeepStandIn(const Collider& c) {
  const Object& o = c.object();
  StandIn s;
  // A stand-in of the same kind of shape that served an earlier step is made over, so a shot
  // that lands every other frame does not make a new object every other frame.
  for (auto it = spareStandIns_.begin(); it != spareStandIns_.end(); ++it)
    if (const Collider& spare = *it->collider; typeid(spare) == typeid(c)) {
      s = std::move(*it);
      spareStandIns_.erase(it);
      break;
    }
  if (!s.holder) {
    std::unique_ptr<Behaviour> copy = ComponentRegistry::Get().CreateLike(c);
    if (!copy) return;
    s.holder = Object::CreateDetached(o.name);
    s.collider = static_cast<Collider*>(s.holder->AddComponent(std::move(copy)));
  }
  CopyRecord(c.Fields(), s.collider->FieldSelf(), c.FieldSelf(), CloneMap{});
  s.holder->name = o.name;
  s.holder->SetTag(o.tag());
  s.holder->localPosition = o.position();
  s.holder->localRotation = o.rotation();
  s.holder->localScale = o.lossyScale();
  s.collider->seq_ = c.seq_;
  s.of = c.handle();
  standIns_.push_back(std::move(s));
}

void PhysicsWorld::Integrate(float dt) {
  for (Body* b : bodies_) {
    if (!b->simulated) continue;
    // Drag first, then the move, as a semi-implicit step: a body with drag never overshoots.
    if (b->linearDrag > 0) b->velocity *= 1.f / (1.f + b->linearDrag * dt);
    if (b->velocity == Vec3{}) continue;
    Object& o = b->object();
    o.SetPosition(o.position() + b->velocity * dt);
  }
}

void PhysicsWorld::Gather() {
  SortColliders();
  // Records are overwritten in place, not made afresh: they are large.
  if (proxies_.size() < colliders_.size()) proxies_.resize(colliders_.size());
  size_t n = 0;
  uint8_t kinds[ContactLayers::kMaxLayers] = {};  // per layer: which flag sets occur, one bit each
  for (Collider* c : colliders_) {
    if (c->pendingDestroy()) continue;  // a destroyed shape stops taking part at once
    Proxy& p = proxies_[n];
    ::new (&p.shape) WorldShape(c->ShapeInWorld());  // made in place, not copied over
    if (!Finite(p.shape)) continue;
    ++n;
    const Body* body = c->attachedBody();
    p.body = body && body->inSimulation() ? body : nullptr;
    p.object = &c->object();
    p.collider = c;
    p.seq = c->seq_;
    p.handle = c->handle();
    p.calls = c->listenedCalls();
    p.layer = static_cast<uint8_t>(c->layer.index % ContactLayers::kMaxLayers);
    p.meets = layers_.MeetMask(p.layer);
    p.flags = static_cast<uint8_t>((c->isTrigger ? kTrigger : 0) | (p.body ? kBodied : 0) | (p.calls ? kHeard : 0));
    kinds[p.layer] |= static_cast<uint8_t>(1u << p.flags);
  }
  // Keep only shapes that have a possible partner: one on a layer they meet that brings what
  // they lack of trigger, body and a listening object. Enemies alone on the road, shapes nobody
  // listens to, a solid shape without a body among others like it: all drop out here.
  uint32_t layersWith[8] = {};  // by the flags needed: the layers holding a shape that has them all
  for (uint32_t l = 0; l < ContactLayers::kMaxLayers; ++l)
    for (uint32_t have = 0; have < 8; ++have)
      if (kinds[l] >> have & 1)
        for (uint32_t need = 0; need < 8; ++need)
          if ((have & need) == need) layersWith[need] |= 1u << l;
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const Proxy& p = proxies_[i];
    if (!(p.meets & layersWith[kReports & ~p.flags])) continue;
    if (kept != i) proxies_[kept] = p;
    ++kept;
  }
  proxyCount_ = kept;
}

// The grid holds every shape not too big by the centre of its bounds, in cells a little wider
// than the widest of them: the partners of a shape are then in its own cell and the eight around
// it. Inside a cell the shapes are kept by layer, then by creation order, so a crowd on a layer
// that does not meet itself is passed over whole.
void PhysicsWorld::BuildGrid(const std::vector<uint32_t>& small, float cell, const float bounds[4]) {
  const float inv = 1.f / cell;
  const size_t n = proxyCount_;
  proxyCell_.resize(2 * n);
  slotOf_.resize(n);
  // Every centre lies within the bounds of all shapes, so their cells span the grid.
  const int32_t x0 = CellOf(bounds[0] * inv), y0 = CellOf(bounds[1] * inv);
  const int32_t x1 = CellOf(bounds[2] * inv), y1 = CellOf(bounds[3] * inv);
  const int64_t w = int64_t(x1) - x0 + 1, h = int64_t(y1) - y0 + 1;
  dense_ = w * h <= std::max(kCellsPerShape * static_cast<int64_t>(small.size()), kMinDenseCells);
  gridX0_ = x0, gridY0_ = y0;
  gridW_ = dense_ ? static_cast<int32_t>(w) : 0, gridH_ = dense_ ? static_cast<int32_t>(h) : 0;
  uint32_t layersSeen = 0;
  auto cellOf = [&](uint32_t i) {
    const WorldShape& s = proxies_[i].shape;
    proxyCell_[2 * i] = CellOf((s.minX + s.maxX) * 0.5f * inv);
    proxyCell_[2 * i + 1] = CellOf((s.minY + s.maxY) * 0.5f * inv);
    layersSeen |= 1u << proxies_[i].layer;
  };

  // Each shape's slot: its place in the plain array, or a number given as cells are met. Slots
  // are counted two places up (see below), and listed as they are first used.
  occupied_.clear();
  uint32_t slots = 0;
  if (dense_) {
    slots = static_cast<uint32_t>(w * h);
    slotStart_.assign(slots + 2, 0);
    for (uint32_t i : small) {
      cellOf(i);
      const uint32_t slot = static_cast<uint32_t>((proxyCell_[2 * i + 1] - y0) * w + (proxyCell_[2 * i] - x0));
      slotOf_[i] = slot;
      if (slotStart_[slot + 2]++ == 0) occupied_.push_back(slot);
    }
  } else {
    size_t size = 16;
    while (size < 2 * small.size()) size <<= 1;
    if (hash_.size() < size || ++hashStamp_ == 0) {
      hash_.assign(std::max(size, hash_.size()), HashCell{0, 0, 0, 0});
      hashStamp_ = 1;
    }
    const uint32_t mask = static_cast<uint32_t>(hash_.size() - 1);
    for (uint32_t i : small) {
      cellOf(i);
      const int32_t x = proxyCell_[2 * i], y = proxyCell_[2 * i + 1];
      for (uint32_t k = CellHash(x, y) & mask;; k = (k + 1) & mask) {
        HashCell& hc = hash_[k];
        if (hc.stamp != hashStamp_) {
          hc = HashCell{x, y, slots++, hashStamp_};
          slotOf_[i] = hc.slot;
          occupied_.push_back(hc.slot);
          break;
        }
        if (hc.x == x && hc.y == y) {
          slotOf_[i] = hc.slot;
          break;
        }
      }
    }
    slotStart_.assign(slots + 2, 0);
    for (uint32_t i : small) ++slotStart_[slotOf_[i] + 2];
  }
  const std::vector<uint32_t>& slotOf = slotOf_;

  // Counting sorts: by layer (when there are several), then by slot, each keeping the order
  // before it, so every slot lists its shapes by layer and then by creation order.
  const std::vector<uint32_t>* byLayer = &small;
  if (layersSeen & (layersSeen - 1)) {
    uint32_t start[ContactLayers::kMaxLayers + 1] = {};
    for (uint32_t i : small) ++start[proxies_[i].layer + 1];
    for (int l = 0; l < ContactLayers::kMaxLayers; ++l) start[l + 1] += start[l];
    order_.resize(small.size());
    for (uint32_t i : small) order_[start[proxies_[i].layer]++] = i;
    byLayer = &order_;
  }
  // Counted two places up, summed one place up, then each slot's fill point moves one place down
  // as it fills: slotStart_[s] ends as where slot s begins, slotStart_[s + 1] where it ends.
  for (uint32_t k = 1, sum = 0; k < slots + 2; ++k) slotStart_[k] = sum += slotStart_[k];
  entries_.resize(small.size());
  for (uint32_t i : *byLayer) {
    const Proxy& p = proxies_[i];
    const WorldShape& s = p.shape;
    Entry& e = entries_[slotStart_[slotOf[i] + 1]++];
    e.circle = s.kind == WorldShape::Kind::Circle;
    if (e.circle) e.v[0] = s.cx, e.v[1] = s.cy, e.v[2] = s.radius, e.v[3] = 0;
    else e.v[0] = s.minX, e.v[1] = s.minY, e.v[2] = s.maxX, e.v[3] = s.maxY;
    e.proxy = i;
    e.ownerKey = OwnerKey(p);
    e.flags = p.flags;
  }

  // One layer in a plain array: three neighbour cells of a row are one stretch of entries.
  rows_ = dense_ && !(layersSeen & (layersSeen - 1));
  if (!rows_) {
    // Otherwise every used slot is cut into runs of one layer, so that a layer that does not meet
    // the other side's is passed over whole.
    runs_.clear();
    if (slotRuns_.size() < 2 * size_t(slots)) slotRuns_.resize(2 * size_t(slots));
    for (uint32_t s : occupied_) {
      slotRuns_[2 * s] = static_cast<uint32_t>(runs_.size());
      for (uint32_t k = slotStart_[s]; k < slotStart_[s + 1]; ++k) {
        uint8_t layer = proxies_[entries_[k].proxy].layer;
        if (k == slotStart_[s] || layer != runs_.back().layer) runs_.push_back(Run{k, k, layer});
        runs_.back().end = k + 1;
      }
      slotRuns_[2 * s + 1] = static_cast<uint32_t>(runs_.size());
    }
  }

  // Found by position, each cell looks up the four cells after it once.
  if (!dense_) {
    around_.resize(4 * size_t(slots));
    for (const HashCell& hc : hash_) {
      if (hc.stamp != hashStamp_) continue;
      int32_t* out = &around_[4 * size_t(hc.slot)];
      out[0] = HashedSlot(hc.x + 1, hc.y);
      for (int32_t dx = -1; dx <= 1; ++dx) out[2 + dx] = HashedSlot(hc.x + dx, hc.y + 1);
    }
  }
}

int32_t PhysicsWorld::HashedSlot(int32_t x, int32_t y) const {
  const uint32_t mask = static_cast<uint32_t>(hash_.size() - 1);
  for (uint32_t k = CellHash(x, y) & mask;; k = (k + 1) & mask) {
    const HashCell& hc = hash_[k];
    if (hc.stamp != hashStamp_) return -1;
    if (hc.x == x && hc.y == y) return static_cast<int32_t>(hc.slot);
  }
}

// Shapes of one object, or of one body, never touch each other. Shapes on one object share their
// body, so the body (or, without one, the object) is the owner that must differ.
bool PhysicsWorld::SameOwner(const Proxy& a, const Proxy& b) {
  return a.object == b.object || (a.body && a.body == b.body);
}

uint32_t PhysicsWorld::OwnerKey(const Proxy& p) {
  const void* owner = p.body ? static_cast<const void*>(p.body) : static_cast<const void*>(p.object);
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(owner) >> 3);
}

bool PhysicsWorld::Touch(uint32_t i, uint32_t j) const {
  const Proxy& a = proxies_[i];
  const Proxy& b = proxies_[j];
  return !SameOwner(a, b) && BoundsOverlap(a.shape, b.shape) && ShapesOverlap(a.shape, b.shape);
}

// Tests two grid entries and keeps them as a pair when they report.
inline void PhysicsWorld::TestEntries(const Entry& a, const Entry& b) {
  if (((a.flags | b.flags) & kReports) != kReports) return;
  const Proxy* pa = nullptr;
  const Proxy* pb = nullptr;
  if (a.circle && b.circle) {
    // Bounds, then the circle test, computed exactly as WorldShape and ShapesOverlap do.
    const float ax = a.v[0], ay = a.v[1], ar = a.v[2], bx = b.v[0], by = b.v[1], br = b.v[2];
    if (ax - ar > bx + br || bx - br > ax + ar || ay - ar > by + br || by - br > ay + ar) return;
    if (a.ownerKey == b.ownerKey && SameOwner(proxies_[a.proxy], proxies_[b.proxy])) return;
    float dx = ax - bx, dy = ay - by, reach = ar + br;
    if (dx * dx + dy * dy > reach * reach) return;
  } else {
    pa = &proxies_[a.proxy];
    pb = &proxies_[b.proxy];
    if (!BoundsOverlap(pa->shape, pb->shape)) return;
    if (a.ownerKey == b.ownerKey && SameOwner(*pa, *pb)) return;
    if (!ShapesOverlap(pa->shape, pb->shape)) return;
  }
  raw_.push_back(std::min(a.proxy, b.proxy));
  raw_.push_back(std::max(a.proxy, b.proxy));
}

// Every cell meets its own shapes and those of the four cells after it (right, and the three
// below), so each pair of neighbouring cells is looked at once.
void PhysicsWorld::SearchGrid() {
  auto cross = [&](uint32_t b0, uint32_t e0, uint32_t b1, uint32_t e1) {
    for (uint32_t p = b0; p < e0; ++p)
      for (uint32_t q = b1; q < e1; ++q) TestEntries(entries_[p], entries_[q]);
  };
  auto within = [&](uint32_t b, uint32_t e) {
    for (uint32_t p = b; p < e; ++p)
      for (uint32_t q = p + 1; q < e; ++q) TestEntries(entries_[p], entries_[q]);
  };
  if (rows_) {
    // One layer: the right cell's entries follow this cell's, and the three cells below are one
    // stretch of the next row.
    if (entries_.empty() || !layers_.Meet(proxies_[entries_[0].proxy].layer, proxies_[entries_[0].proxy].layer)) return;
    for (uint32_t slot : occupied_) {
      const uint32_t b = slotStart_[slot], e = slotStart_[slot + 1];
      const uint32_t first = entries_[b].proxy;
      const int32_t x = proxyCell_[2 * first] - gridX0_, y = proxyCell_[2 * first + 1] - gridY0_;
      const uint32_t rightEnd = x + 1 < gridW_ ? slotStart_[slot + 2] : e;
      for (uint32_t p = b; p < e; ++p)
        for (uint32_t q = p + 1; q < rightEnd; ++q) TestEntries(entries_[p], entries_[q]);
      if (y + 1 < gridH_) {
        const uint32_t row = static_cast<uint32_t>((y + 1) * gridW_);
        cross(b, e, slotStart_[row + static_cast<uint32_t>(std::max(x - 1, 0))],
              slotStart_[row + static_cast<uint32_t>(std::min(x + 1, gridW_ - 1)) + 1]);
      }
    }
    return;
  }
  // Several layers: runs of one layer meet only runs of the layers they meet. Empty slots have
  // no runs: their entries' range is empty.
  auto meetRuns = [&](uint32_t s, uint32_t t) {
    if (slotStart_[t] == slotStart_[t + 1]) return;
    for (uint32_t r = slotRuns_[2 * s]; r < slotRuns_[2 * s + 1]; ++r) {
      const Run& a = runs_[r];
      const uint32_t meets = layers_.MeetMask(a.layer);
      for (uint32_t u = slotRuns_[2 * t]; u < slotRuns_[2 * t + 1]; ++u) {
        const Run& b = runs_[u];
        if (meets >> b.layer & 1) cross(a.begin, a.end, b.begin, b.end);
      }
    }
  };
  for (uint32_t s : occupied_) {
    const uint32_t r0 = slotRuns_[2 * s], r1 = slotRuns_[2 * s + 1];
    for (uint32_t r = r0; r < r1; ++r) {
      const Run& a = runs_[r];
      const uint32_t meets = layers_.MeetMask(a.layer);
      if (meets >> a.layer & 1) within(a.begin, a.end);
      for (uint32_t u = r + 1; u < r1; ++u)
        if (meets >> runs_[u].layer & 1) cross(a.begin, a.end, runs_[u].begin, runs_[u].end);
    }
    if (dense_) {
      const uint32_t first = entries_[slotStart_[s]].proxy;
      const int32_t x = proxyCell_[2 * first] - gridX0_, y = proxyCell_[2 * first + 1] - gridY0_;
      if (x + 1 < gridW_) meetRuns(s, s + 1);
      if (y + 1 < gridH_)
        for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, gridW_ - 1); ++nx)
          meetRuns(s, static_cast<uint32_t>((y + 1) * gridW_ + nx));
    } else {
      const int32_t* after = &around_[4 * size_t(s)];
      for (int k = 0; k < 4; ++k)
        if (after[k] >= 0) meetRuns(s, static_cast<uint32_t>(after[k]));
    }
  }
}

// Shapes too big for the grid are tested against every other shape.
void PhysicsWorld::SearchBig() {
  std::vector<uint8_t>& isBig = bigMark_;
  isBig.assign(proxyCount_, 0);
  for (uint32_t b : big_) isBig[b] = 1;
  for (uint32_t b : big_) {
    const Proxy& a = proxies_[b];
    for (uint32_t j = 0; j < proxyCount_; ++j) {
      if (j == b || (isBig[j] && j < b)) continue;  // two big ones: once
      const Proxy& o = proxies_[j];
      if (((a.flags | o.flags) & kReports) == kReports && (a.meets >> o.layer & 1) && Touch(b, j)) {
        raw_.push_back(std::min(b, j));
        raw_.push_back(std::max(b, j));
      }
    }
  }
}

// Pairs into creation order: a counting sort by the older shape, then the few partners of each
// shape by age. Shape i's partners are then newer_[groupStart_[i]] up to groupStart_[i + 1].
void PhysicsWorld::SortFound() {
  const size_t pairs = raw_.size() / 2;
  groupStart_.assign(proxyCount_ + 2, 0);
  newer_.resize(pairs);
  if (pairs == 0) return;
  // As for the grid's slots: counts two places up, sums, and fill points that end as the starts.
  for (size_t k = 0; k < raw_.size(); k += 2) ++groupStart_[raw_[k] + 2];
  for (uint32_t k = 1, sum = 0; k < proxyCount_ + 2; ++k) groupStart_[k] = sum += groupStart_[k];
  for (size_t k = 0; k < raw_.size(); k += 2) newer_[groupStart_[raw_[k] + 1]++] = raw_[k + 1];
  for (uint32_t i = 0; i < proxyCount_; ++i) {
    const uint32_t b = groupStart_[i], e = groupStart_[i + 1];
    for (uint32_t k = b + 1; k < e; ++k) {
      uint32_t v = newer_[k];
      uint32_t m = k;
      for (; m > b && newer_[m - 1] > v; --m) newer_[m] = newer_[m - 1];
      newer_[m] = v;
    }
  }
}

void PhysicsWorld::FindPairs() {
  raw_.clear();
  const uint32_t n = static_cast<uint32_t>(proxyCount_);
  if (n < 2) {
    groupStart_.assign(n + 1, 0);
    newer_.clear();
    return;
  }
  extents_.resize(n);
  for (uint32_t i = 0; i < n; ++i) extents_[i] = Extent(proxies_[i].shape);
  const size_t usual = std::min<size_t>(n - 1, static_cast<size_t>(kUsualShare * n));
  std::nth_element(extents_.begin(), extents_.begin() + static_cast<long>(usual), extents_.end());
  const float limit = kBigShape * std::max(extents_[usual], kMinCell);
  small_.clear();
  big_.clear();
  float widest = 0;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (uint32_t i = 0; i < n; ++i) {
    const WorldShape& s = proxies_[i].shape;
    float e = Extent(s);
    if (e > limit) {
      big_.push_back(i);
      continue;
    }
    small_.push_back(i);
    widest = std::max(widest, e);
    x0 = std::min(x0, s.minX), x1 = std::max(x1, s.maxX);
    y0 = std::min(y0, s.minY), y1 = std::max(y1, s.maxY);
  }
  // A little wider than the widest shape, so that rounding never puts partners two cells apart;
  // far from the origin the margin grows with the rounding.
  const float far = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
  float cell = std::max({widest * 1.01f, far * 1e-4f, kMinCell});
  // Shapes spread thinly: somewhat wider cells keep the plain array small enough to use, as a
  // cell holds few shapes anyway. Crowds far apart are left to cells found by position.
  if (!small_.empty()) {
    const double cells = 0.5 * static_cast<double>(std::max(kCellsPerShape * static_cast<int64_t>(small_.size()), kMinDenseCells));
    const float fit = static_cast<float>(std::sqrt((double(x1 - x0) + cell) * (double(y1 - y0) + cell) / cells));
    if (fit > cell && fit < kWidenCells * cell) cell = fit;
  }
  cellSize_ = cell;
  if (!small_.empty()) {
    const float bounds[4] = {x0, y0, x1, y1};
    BuildGrid(small_, cell, bounds);
    SearchGrid();
  }
  if (!big_.empty()) SearchBig();
  SortFound();
}

// Found pairs and tracked pairs are both in creation order: one walk tells which pairs are new,
// which go on and which have ended.
void PhysicsWorld::Classify() {
  next_.clear();
  ended_.clear();
  fresh_.clear();
  stays_.clear();
  size_t t = 0;
  bool anyStay = false;
  seqs_.resize(proxyCount_);
  for (size_t i = 0; i < proxyCount_; ++i) {
    seqs_[i] = proxies_[i].seq;
    anyStay |= (proxies_[i].calls & kContactStay) != 0;
  }
  auto before = [](const Pair& p, uint64_t a, uint64_t b) { return p.seqA != a ? p.seqA < a : p.seqB < b; };
  for (uint32_t i = 0; i < proxyCount_; ++i) {
    const uint64_t sa = seqs_[i];
    for (uint32_t k = groupStart_[i]; k < groupStart_[i + 1]; ++k) {
      const uint32_t j = newer_[k];
      const uint64_t sb = seqs_[j];
      for (; t < pairs_.size() && before(pairs_[t], sa, sb); ++t) {
        ended_.push_back(pairs_[t]);
        Release(pairs_[t]);
      }
      if (t < pairs_.size() && pairs_[t].seqA == sa && pairs_[t].seqB == sb) {
        if (anyStay && (proxies_[i].calls | proxies_[j].calls) & kContactStay)
          stays_.push_back(static_cast<uint32_t>(next_.size()));
        next_.push_back(pairs_[t++]);
      } else {
        const Proxy& a = proxies_[i];
        const Proxy& b = proxies_[j];
        ++a.collider->contacts_;
        ++b.collider->contacts_;
        fresh_.push_back(static_cast<uint32_t>(next_.size()));
        next_.push_back(Pair{sa, sb, a.handle, b.handle});
      }
    }
  }
  for (; t < pairs_.size(); ++t) {
    ended_.push_back(pairs_[t]);
    Release(pairs_[t]);
  }
  pairs_.swap(next_);
}

void PhysicsWorld::Release(const Pair& p) {
  if (Collider* a = Ref<Collider>::FromHandle(p.a).get()) --a->contacts_;
  if (Collider* b = Ref<Collider>::FromHandle(p.b).get()) --b->contacts_;
}

Collider* PhysicsWorld::Resolve(Handle h) const {
  if (Collider* c = Ref<Collider>::FromHandle(h).get()) return c;
  for (const StandIn& s : dying_)
    if (s.of == h) return s.collider;
  for (const StandIn& s : standIns_)
    if (s.of == h) return s.collider;
  return nullptr;
}

void PhysicsWorld::Step(float dt) {
  if (stepping_) return;  // a callback cannot run a step inside a step
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(stepping_);
  // Stand-ins of shapes destroyed since the last step serve this step's Exit calls, then go.
  dying_.swap(standIns_);

  Integrate(dt);
  Gather();
  FindPairs();
  Classify();
  // From here on callbacks run: only handles are trusted.

  // Exits first, so a shape that slid from one partner to the next ends up knowing the new one.
  for (const Pair& p : ended_) {
    if (!Resolve(p.a) || !Resolve(p.b)) continue;
    if (Ref<Collider>::FromHandle(p.a)) Deliver(kContactExit, p.a, p.b);
    if (Ref<Collider>::FromHandle(p.b)) Deliver(kContactExit, p.b, p.a);
  }

  // A shape switched off, deactivated or destroyed by an earlier callback of this step takes part
  // no further; a pair that never got its Enter is dropped so it cannot end with an Exit.
  bool dropped = false;
  for (uint32_t at : fresh_) {
    const Pair p = pairs_[at];
    if (!Live(p.a) || !Live(p.b)) {
      Release(p);
      pairs_[at].a = Handle{};
      dropped = true;
      continue;
    }
    Deliver(kContactEnter, p.a, p.b);
    Deliver(kContactEnter, p.b, p.a);
  }
  for (uint32_t at : stays_) {
    const Pair p = pairs_[at];
    if (!Live(p.a) || !Live(p.b)) continue;
    Deliver(kContactStay, p.a, p.b);
    Deliver(kContactStay, p.b, p.a);
  }
  if (dropped) pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.a; }), pairs_.end());
  for (StandIn& s : dying_)
    if (spareStandIns_.size() < kSpareStandIns) spareStandIns_.push_back(std::move(s));
  dying_.clear();
}

void PhysicsWorld::Deliver(uint8_t call, Handle self, Handle other) {
  Collider* me = Ref<Collider>::FromHandle(self).get();
  if (!me) return;
  const Collider::Listeners& heard = me->Listening();
  if (!(heard.calls & call)) return;
  // Snapshot: a callback may add or remove behaviours on this very object.
  size_t base = receivers_.size();
  if (heard.many) {
    for (const auto& b : me->object().behaviours())
      if (ContactCallsOf(*b) & call) receivers_.push_back(b->handle());
  } else {
    for (uint8_t k = 0; k < heard.n; ++k)
      if (heard.what[k] & call) receivers_.push_back(heard.who[k]);
  }
  for (size_t i = base; i < receivers_.size(); ++i) {
    Behaviour* b = Ref<Behaviour>::FromHandle(receivers_[i]).get();
    if (!b || !b->isActiveAndEnabled()) continue;
    Collider* o = Resolve(other);
    if (!o) break;
    if (call == kContactEnter) b->OnTriggerEnter(*o);
    else if (call == kContactStay) b->OnTriggerStay(*o);
    else b->OnTriggerExit(*o);
  }
  receivers_.resize(base);
}

Collider* PhysicsWorld::OverlapPoint(const Vec3& p) const {
  Collider* best = nullptr;
  float bestZ = 0;
  for (Collider* c : colliders_) {
    if (!c || !layers_.Touched(c->layer.index)) continue;
    WorldShape s = c->ShapeInWorld();
    if (!ShapeContains(s, p.x, p.y)) continue;
    if (!best || s.z < bestZ || (s.z == bestZ && c->seq_ > best->seq_)) {
      best = c;
      bestZ = s.z;
    }
  }
  return best;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(const Vec3& centre, float radius) const {
  WorldShape q = WorldShape::Circle(centre.x, centre.y, centre.z, radius);
  std::vector<Collider*> out;
  for (Collider* c : colliders_) {
    if (!c) continue;
    WorldShape s = c->ShapeInWorld();
    if (BoundsOverlap(q, s) && ShapesOverlap(q, s)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->seq_ < b->seq_; });
  return out;
}

}  // namespace td
