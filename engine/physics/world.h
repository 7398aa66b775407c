#pragma once
// The physics step: bodies move, then trigger contacts are found on a uniform grid and reported as
// Enter / Stay / Exit to the behaviours of both objects that answer them, in a fixed order.
//
// A pair reports when at least one of its colliders is a trigger, at least one of them is attached
// to a simulated body, their layers meet (layers.h) and at least one of the two objects has a
// behaviour that answers a contact call. Colliders on the same object, or on the same body, never
// pair. Which objects answer is read at the start of each step: an object that starts answering
// while it already touches something hears Enter at the next step.
//
// Order: first every Exit, then every Enter, then every Stay; within each, pairs by the creation
// order of their older collider, then of the newer; within a pair the older collider's object
// hears first. A pair ends with Exit when the shapes part, when either collider is switched off,
// destroyed or leaves the simulation, or when the pair stops being one that reports.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"

namespace td {

class Engine;
class Object;

class PhysicsWorld {
 public:
  // Reads the layer table from the engine's data folder (layers.h).
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: integrate bodies, then report contacts. Callbacks may destroy objects, add or
  // remove colliders and move things; the step works on handles, never on stale pointers.
  void Step(float dt);

  // The topmost enabled collider on an active object under the point, on a layer a touch lands on:
  // smallest world z first, then the newest. Null when there is none.
  Collider* OverlapPoint(const Vec3& p) const;
  // Every enabled collider on an active object whose shape meets the circle, in creation order.
  std::vector<Collider*> OverlapCircle(const Vec3& centre, float radius) const;

  const ContactLayers& layers() const { return layers_; }
  // Takes effect at the next step; colliders keep their layer numbers.
  void SetLayers(const ContactLayers& layers) { layers_ = layers; }
  // Why the layer file could not be used, or "". Data that names a layer then fails to load.
  const std::string& layerError() const { return layerError_; }

  size_t colliderCount() const { return colliders_.size() - holes_; }
  size_t bodyCount() const { return bodies_.size(); }
  size_t contactCount() const { return pairs_.size(); }
  float cellSize() const { return cellSize_; }  // grid cell edge used by the last step

 private:
  friend class Collider;
  friend class Body;
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Body* b);
  void Remove(Body* b);
  // A destroyed collider that still has contacts leaves a stand-in behind, so its partners can be
  // told at the next step which shape stopped touching them.
  void KeepStandIn(const Collider& c);

  struct Proxy {
    WorldShape shape;
    const Object* object;
    const Body* body;  // the attached body when it is in the simulation
    Collider* collider;  // valid during the search only, before any callback runs
    uint64_t seq;
    Handle handle;
    uint32_t meets;  // layers it meets, one bit each
    uint8_t layer;
    uint8_t flags;  // kTrigger, kBodied, kHeard
    uint8_t calls;  // what its object answers, as read at the start of the step
  };
  // One collider in a grid cell, with what the pair test reads, so that testing a cell reads it
  // front to back: a circle's centre and radius (its bounds follow from them exactly as the
  // shape computes them), or a box's bounds. The owner key is a short form of the body pointer,
  // or of the object's without a body: shapes with different keys have different owners, equal
  // keys are checked on the pointers.
  struct Entry {
    float v[4];  // circle: cx, cy, radius; box: minX, minY, maxX, maxY
    uint32_t proxy;
    uint32_t ownerKey;
    uint8_t flags;
    bool circle;
  };
  // Colliders of one layer in one cell, by creation order.
  struct Run {
    uint32_t begin, end;
    uint8_t layer;
  };
  struct Pair {
    uint64_t seqA, seqB;  // creation order of the older and the newer collider
    Handle a, b;
  };
  struct StandIn {
    std::unique_ptr<Object> holder;  // a detached copy of the object, carrying one collider
    Collider* collider = nullptr;
    Handle of;  // the destroyed collider
  };

  void Integrate(float dt);
  void SortColliders();
  void Gather();
  void FindPairs();
  void BuildGrid(const std::vector<uint32_t>& small, float cell, const float bounds[4]);  // bounds: x0, y0, x1, y1
  int32_t HashedSlot(int32_t x, int32_t y) const;  // -1 for an empty cell
  void TestEntries(const Entry& a, const Entry& b);
  void SearchGrid();
  void SearchBig();
  void SortFound();
  bool Touch(uint32_t i, uint32_t j) const;
  static bool SameOwner(const Proxy& a, const Proxy& b);
  static uint32_t OwnerKey(const Proxy& p);
  void Classify();
  Collider* Resolve(Handle h) const;
  // Calls one contact call on the behaviours of `self`'s object that answer it, passing `other`.
  void Deliver(uint8_t call, Handle self, Handle other);
  void Release(const Pair& p);

  Engine& engine_;
  ContactLayers layers_;
  std::string layerError_;
  std::vector<Collider*> colliders_;  // live: enabled on active objects; by creation order, with holes
  size_t holes_ = 0;
  bool unsorted_ = false;
  std::vector<Body*> bodies_;
  std::vector<Pair> pairs_;  // tracked, by creation order of (older, newer)
  std::vector<StandIn> standIns_, dying_;
  std::vector<StandIn> spareStandIns_;  // served their step, kept to be made over
  static constexpr size_t kSpareStandIns = 64;
  bool stepping_ = false;
  float cellSize_ = 1;

  // Scratch reused across steps.
  std::vector<Proxy> proxies_;  // by creation order; the first proxyCount_ are this step's
  size_t proxyCount_ = 0;
  std::vector<uint32_t> small_, big_, order_, near_, slotOf_;
  std::vector<int32_t> proxyCell_;  // (x, y) of each small proxy's cell, two per proxy
  std::vector<Entry> entries_;
  std::vector<Run> runs_;
  std::vector<uint32_t> slotStart_;  // where each slot's entries begin; then where the last ends
  std::vector<uint32_t> occupied_;   // slots with at least one entry
  std::vector<uint32_t> slotRuns_;   // a used slot's runs: first and one past the last
  bool rows_ = false;                // one layer in a plain array: no runs
  struct HashCell {
    int32_t x, y;
    uint32_t slot, stamp;
  };
  std::vector<HashCell> hash_;  // cells by position when they are too spread for a plain array
  std::vector<int32_t> around_;  // then: the four slots after each slot, -1 for empty cells
  uint32_t hashStamp_ = 0;
  bool dense_ = true;
  int32_t gridX0_ = 0, gridY0_ = 0, gridW_ = 0, gridH_ = 0;
  std::vector<uint32_t> raw_;  // proxy index pairs (older, newer) as the search meets them
  // The same by creation order: shape i's newer partners are newer_[groupStart_[i]] up to
  // newer_[groupStart_[i + 1]], oldest first.
  std::vector<uint32_t> groupStart_, newer_;
  std::vector<uint8_t> bigMark_;
  std::vector<float> extents_;  // scratch: each shape's size, to tell big shapes
  std::vector<uint64_t> seqs_;   // each proxy's creation order, packed for the walk over pairs
  std::vector<Pair> next_, ended_;
  std::vector<uint32_t> fresh_, stays_;  // indices into pairs_
  std::vector<Handle> receivers_;
};

}  // namespace td
