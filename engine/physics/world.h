#pragma once
// The physics step: bodies move, then trigger contacts are found on a uniform grid and reported as
// Enter / Stay / Exit to every enabled behaviour of both objects, in a fixed order.
//
// A pair reports when at least one of its colliders is a trigger and at least one of them is
// attached to a simulated body. Colliders on the same object, or on the same body, never pair.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/colliders.h"

namespace td {

class Engine;
class Object;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: integrate bodies, then report contacts. Callbacks may destroy objects, add or
  // remove colliders and move things; the step works on handles, never on stale pointers.
  void Step(float dt);

  // The topmost enabled collider on an active object under the point: smallest world z first,
  // then the newest. Null when there is none.
  Collider* OverlapPoint(const Vec3& p) const;
  // Every enabled collider on an active object whose shape meets the circle, in creation order.
  std::vector<Collider*> OverlapCircle(const Vec3& centre, float radius) const;

  size_t colliderCount() const { return colliders_.size(); }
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
  template <class T>
  static void Join(std::vector<T*>& list, T* item, PhysicsWorld* world);
  template <class T>
  static void Leave(std::vector<T*>& list, T* item, PhysicsWorld* world);
  // A destroyed collider that still has contacts leaves a stand-in behind, so its partners can be
  // told at the next step which shape stopped touching them.
  void KeepStandIn(const Collider& c);

  struct Proxy;
  struct PairKey {
    Handle a, b;  // a is the older collider
    friend bool operator==(const PairKey&, const PairKey&) = default;
  };
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const;
  };
  struct PairState {
    uint64_t seqA = 0, seqB = 0;
    uint64_t stamp = 0;  // last step the pair was found touching
  };
  struct Found {
    PairKey key;
    uint64_t seqA, seqB;
    Collider* a;  // a and b are valid only until the first callback of the step
    Collider* b;
  };
  struct StandIn {
    std::unique_ptr<Object> holder;  // a detached copy of the object, carrying one collider
    Collider* collider = nullptr;
  };

  void Integrate(float dt);
  void Gather();
  void FindPairs(std::vector<Found>& out);
  void TestPair(uint32_t i, uint32_t j, std::vector<Found>& out) const;
  Collider* Resolve(Handle h, const std::unordered_map<uint64_t, StandIn>& dying) const;
  // Calls one callback on every enabled behaviour of `self`'s object, passing `other`.
  void Deliver(int kind, Handle self, Handle other, const std::unordered_map<uint64_t, StandIn>& dying);
  void ForgetPair(const PairKey& k);

  Engine& engine_;
  std::vector<Collider*> colliders_;  // live: enabled on active objects
  std::vector<Body*> bodies_;
  std::unordered_map<PairKey, PairState, PairKeyHash> pairs_;
  std::unordered_map<uint64_t, StandIn> standIns_;  // by collider handle
  uint64_t stepCount_ = 0;
  bool stepping_ = false;
  float cellSize_ = 1;

  // Scratch reused across steps.
  std::vector<Proxy> proxies_;
  std::vector<uint32_t> big_;  // proxies too large for the grid: tested against everyone
  struct CellEntry {
    int32_t x, y;    // the cell
    int32_t x0, y0;  // the shape's lower-left cell
    uint32_t proxy;
  };
  std::vector<CellEntry> entries_, sorted_;
  std::vector<uint32_t> bucketStart_, bucketFill_;
  std::vector<Handle> receivers_;
  std::vector<Found> found_, fresh_, ongoing_, ended_;
};

}  // namespace td
