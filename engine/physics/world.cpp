#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace td {

namespace {

uint64_t HandleKey(Handle h) { return (uint64_t(h.index) << 32) | h.gen; }

// A collider wider than this many cells is tested against everyone instead of filling the grid:
// one huge aura must not cost thousands of cell entries.
constexpr int64_t kMaxCellsPerShape = 64;
constexpr float kMinCell = 0.01f, kMaxCell = 10000.f;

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

enum Callback { kEnter, kStay, kExit };

}  // namespace

struct PhysicsWorld::Proxy {
  WorldShape shape;
  Collider* collider;  // valid during the search only, before any callback runs
  const Object* object;
  const Body* body;  // the attached body when it is in the simulation
  uint64_t seq;
  bool trigger;
  bool big;
};

size_t PhysicsWorld::PairKeyHash::operator()(const PairKey& k) const {
  uint64_t a = HandleKey(k.a), b = HandleKey(k.b);
  uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<size_t>(h ^ (h >> 31));
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Body* b : bodies_) b->world_ = nullptr;
}

// Live lists with O(1) removal: each member remembers its index while it is registered.
template <class T>
void PhysicsWorld::Join(std::vector<T*>& list, T* item, PhysicsWorld* world) {
  if (item->world_) return;
  item->world_ = world;
  item->slot_ = list.size();
  list.push_back(item);
}
template <class T>
void PhysicsWorld::Leave(std::vector<T*>& list, T* item, PhysicsWorld* world) {
  if (item->world_ != world) return;
  T* last = list.back();
  list[item->slot_] = last;
  last->slot_ = item->slot_;
  list.pop_back();
  item->world_ = nullptr;
}

void PhysicsWorld::Add(Collider* c) { Join(colliders_, c, this); }
void PhysicsWorld::Remove(Collider* c) { Leave(colliders_, c, this); }
void PhysicsWorld::Add(Body* b) { Join(bodies_, b, this); }
void PhysicsWorld::Remove(Body* b) { Leave(bodies_, b, this); }

void PhysicsWorld::KeepStandIn(const Collider& c) {
  const Object& o = c.object();
  std::unique_ptr<Behaviour> copy = ComponentRegistry::Get().CreateLike(c);
  if (!copy) return;
  CopyRecord(c.Fields(), copy->FieldSelf(), c.FieldSelf(), CloneMap{});
  StandIn s;
  s.holder = Object::CreateDetached(o.name);
  s.holder->SetTag(o.tag());
  s.holder->localPosition = o.position();
  s.holder->localRotation = o.rotation();
  s.holder->localScale = o.lossyScale();
  s.collider = static_cast<Collider*>(s.holder->AddComponent(std::move(copy)));
  s.collider->seq_ = c.seq_;
  standIns_[HandleKey(c.handle())] = std::move(s);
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
  proxies_.clear();
  bool anyTrigger = false, anyBodied = false, anyBoth = false;
  for (Collider* c : colliders_) {
    if (c->pendingDestroy()) continue;  // a destroyed shape stops taking part at once
    Proxy p;
    p.shape = c->ShapeInWorld();
    if (!Finite(p.shape)) continue;
    p.collider = c;
    p.object = &c->object();
    const Body* body = c->attachedBody();
    p.body = body && body->inSimulation() ? body : nullptr;
    p.seq = c->seq_;
    p.trigger = c->isTrigger;
    p.big = false;
    anyTrigger |= p.trigger;
    anyBodied |= p.body != nullptr;
    anyBoth |= p.trigger && p.body;
    proxies_.push_back(p);
  }
  // Keep only shapes that have a possible partner: a solid shape without a body pairs only with a
  // trigger on a body, a bodiless trigger needs a body somewhere, a solid body needs a trigger.
  auto useless = [&](const Proxy& p) {
    if (p.trigger && p.body) return false;
    if (p.trigger) return !anyBodied;
    if (p.body) return !anyTrigger;
    return !anyBoth;
  };
  proxies_.erase(std::remove_if(proxies_.begin(), proxies_.end(), useless), proxies_.end());
}

void PhysicsWorld::TestPair(uint32_t i, uint32_t j, std::vector<Found>& out) const {
  const Proxy& a = proxies_[i];
  const Proxy& b = proxies_[j];
  if (a.object == b.object) return;
  if (!a.trigger && !b.trigger) return;
  if (!a.body && !b.body) return;
  if (a.body && a.body == b.body) return;  // shapes of one body never touch each other
  if (!BoundsOverlap(a.shape, b.shape) || !ShapesOverlap(a.shape, b.shape)) return;
  const Proxy& older = a.seq < b.seq ? a : b;
  const Proxy& newer = a.seq < b.seq ? b : a;
  out.push_back(Found{PairKey{older.collider->handle(), newer.collider->handle()}, older.seq, newer.seq,
                      older.collider, newer.collider});
}

void PhysicsWorld::FindPairs(std::vector<Found>& out) {
  big_.clear();
  entries_.clear();
  if (proxies_.size() < 2) return;

  // Cell edge twice the mean shape size: a typical shape covers one to four cells and a cell holds
  // a handful of shapes, which keeps both the entry count and the tests per cell small.
  double sum = 0;
  for (const Proxy& p : proxies_) sum += std::max(p.shape.maxX - p.shape.minX, p.shape.maxY - p.shape.minY);
  float cell = static_cast<float>(2 * sum / static_cast<double>(proxies_.size()));
  if (!(cell > kMinCell)) cell = kMinCell;
  if (cell > kMaxCell) cell = kMaxCell;
  cellSize_ = cell;
  const float inv = 1.f / cell;

  for (uint32_t i = 0; i < proxies_.size(); ++i) {
    Proxy& p = proxies_[i];
    int32_t x0 = CellOf(p.shape.minX * inv), x1 = CellOf(p.shape.maxX * inv);
    int32_t y0 = CellOf(p.shape.minY * inv), y1 = CellOf(p.shape.maxY * inv);
    int64_t n = (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
    if (n > kMaxCellsPerShape) {
      p.big = true;
      big_.push_back(i);
      continue;
    }
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) entries_.push_back(CellEntry{x, y, x0, y0, i});
  }

  // Counting sort of the entries into hash buckets: linear in the number of entries.
  size_t buckets = 16;
  while (buckets < entries_.size() * 2) buckets <<= 1;
  const uint32_t mask = static_cast<uint32_t>(buckets - 1);
  bucketStart_.assign(buckets + 1, 0);
  for (const CellEntry& e : entries_) ++bucketStart_[(CellHash(e.x, e.y) & mask) + 1];
  for (size_t b = 1; b <= buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
  sorted_.resize(entries_.size());
  {
    std::vector<uint32_t>& fill = bucketFill_;
    fill.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (const CellEntry& e : entries_) sorted_[fill[CellHash(e.x, e.y) & mask]++] = e;
  }

  for (size_t b = 0; b < buckets; ++b) {
    uint32_t s = bucketStart_[b], e = bucketStart_[b + 1];
    for (uint32_t i = s; i + 1 < e; ++i) {
      const CellEntry& ci = sorted_[i];
      for (uint32_t j = i + 1; j < e; ++j) {
        const CellEntry& cj = sorted_[j];
        if (ci.x != cj.x || ci.y != cj.y) continue;
        // Two shapes sharing several cells are tested once: in the cell holding the lower-left
        // corner of where their bounds overlap.
        if (std::max(ci.x0, cj.x0) != ci.x || std::max(ci.y0, cj.y0) != ci.y) continue;
        TestPair(ci.proxy, cj.proxy, out);
      }
    }
  }

  for (uint32_t bi : big_)
    for (uint32_t j = 0; j < proxies_.size(); ++j) {
      if (j == bi || (proxies_[j].big && j < bi)) continue;
      TestPair(bi, j, out);
    }
}

Collider* PhysicsWorld::Resolve(Handle h, const std::unordered_map<uint64_t, StandIn>& dying) const {
  if (Collider* c = Ref<Collider>::FromHandle(h).get()) return c;
  auto it = dying.find(HandleKey(h));
  if (it != dying.end()) return it->second.collider;
  it = standIns_.find(HandleKey(h));
  return it != standIns_.end() ? it->second.collider : nullptr;
}

void PhysicsWorld::ForgetPair(const PairKey& k) {
  if (pairs_.erase(k) == 0) return;
  if (Collider* a = Ref<Collider>::FromHandle(k.a).get()) --a->contacts_;
  if (Collider* b = Ref<Collider>::FromHandle(k.b).get()) --b->contacts_;
}

void PhysicsWorld::Step(float dt) {
  if (stepping_) return;  // a callback cannot run a step inside a step
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(stepping_);
  ++stepCount_;
  // Stand-ins of shapes destroyed since the last step serve this step's Exit calls, then go.
  std::unordered_map<uint64_t, StandIn> dying;
  dying.swap(standIns_);

  Integrate(dt);
  Gather();
  std::vector<Found>& found = found_;
  std::vector<Found>& fresh = fresh_;
  std::vector<Found>& ongoing = ongoing_;
  std::vector<Found>& ended = ended_;
  found.clear();
  fresh.clear();
  ongoing.clear();
  ended.clear();
  FindPairs(found);

  for (const Found& f : found) {
    auto [it, inserted] = pairs_.try_emplace(f.key, PairState{f.seqA, f.seqB, stepCount_});
    if (inserted) {
      ++f.a->contacts_;
      ++f.b->contacts_;
      fresh.push_back(f);
    } else {
      it->second.stamp = stepCount_;
      ongoing.push_back(f);
    }
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.stamp == stepCount_) {
      ++it;
      continue;
    }
    ended.push_back(Found{it->first, it->second.seqA, it->second.seqB, nullptr, nullptr});
    if (Collider* a = Ref<Collider>::FromHandle(it->first.a).get()) --a->contacts_;
    if (Collider* b = Ref<Collider>::FromHandle(it->first.b).get()) --b->contacts_;
    it = pairs_.erase(it);
  }
  auto byAge = [](const Found& x, const Found& y) { return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB; };
  std::sort(fresh.begin(), fresh.end(), byAge);
  std::sort(ongoing.begin(), ongoing.end(), byAge);
  std::sort(ended.begin(), ended.end(), byAge);
  // From here on callbacks run: only handles are trusted.

  // Exits first, so a shape that slid from one partner to the next ends up knowing the new one.
  for (const Found& f : ended) {
    Collider* a = Resolve(f.key.a, dying);
    Collider* b = Resolve(f.key.b, dying);
    if (!a || !b) continue;
    if (Ref<Collider>::FromHandle(f.key.a)) Deliver(kExit, f.key.a, f.key.b, dying);
    if (Ref<Collider>::FromHandle(f.key.b)) Deliver(kExit, f.key.b, f.key.a, dying);
  }

  // A shape switched off, deactivated or destroyed by an earlier callback of this step takes part
  // no further; a pair that never got its Enter is dropped so it cannot end with an Exit.
  auto live = [](Handle h) {
    Collider* c = Ref<Collider>::FromHandle(h).get();
    return c && c->isActiveAndEnabled() && !c->pendingDestroy();
  };
  for (const Found& f : fresh) {
    if (!live(f.key.a) || !live(f.key.b)) {
      ForgetPair(f.key);
      continue;
    }
    Deliver(kEnter, f.key.a, f.key.b, dying);
    Deliver(kEnter, f.key.b, f.key.a, dying);
  }
  for (const Found& f : ongoing) {
    if (!live(f.key.a) || !live(f.key.b)) continue;
    Deliver(kStay, f.key.a, f.key.b, dying);
    Deliver(kStay, f.key.b, f.key.a, dying);
  }
}

void PhysicsWorld::Deliver(int kind, Handle self, Handle other, const std::unordered_map<uint64_t, StandIn>& dying) {
  Collider* me = Ref<Collider>::FromHandle(self).get();
  if (!me) return;
  // Snapshot: a callback may add or remove behaviours on this very object.
  size_t base = receivers_.size();
  for (const auto& b : me->object().behaviours()) receivers_.push_back(b->handle());
  for (size_t i = base; i < receivers_.size(); ++i) {
    Behaviour* b = Ref<Behaviour>::FromHandle(receivers_[i]).get();
    if (!b || !b->isActiveAndEnabled()) continue;
    Collider* o = Resolve(other, dying);
    if (!o) break;
    if (kind == kEnter) b->OnTriggerEnter(*o);
    else if (kind == kStay) b->OnTriggerStay(*o);
    else b->OnTriggerExit(*o);
  }
  receivers_.resize(base);
}

Collider* PhysicsWorld::OverlapPoint(const Vec3& p) const {
  Collider* best = nullptr;
  float bestZ = 0;
  for (Collider* c : colliders_) {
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
    WorldShape s = c->ShapeInWorld();
    if (BoundsOverlap(q, s) && ShapesOverlap(q, s)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->seq_ < b->seq_; });
  return out;
}

}  // namespace td
