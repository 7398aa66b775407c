#pragma once
// Walks an enemy along the stage's waypoints, turns it toward where it goes and counts down
// `movedistance`, the path still ahead of it, by which towers and fighters pick their target.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/enemies/Enemy.h"
#include "game/match/GameData.h"
#include "game/presentation/GifScriptNoDestroy.h"

namespace td {

class PathFollower : public Behaviour {
 public:
  std::vector<Ref<Object>> waypoints;
  bool isright = false;
  float waypointThreshold = 0.5f;
  int currentWaypointIndex = 0;
  float movedistance = 0;
  Ref<EnemyDefault> Default;
  Ref<Enemy> enemy;
  bool isONFire = false;
  Ref<SpriteRenderer> spriteRenderer;
  Ref<::td::GifScriptNoDestroy> GifScriptNoDestroy;
  Ref<Object> firePoint;
  Vec3 FirstFirePointPosition;

  // An enemy created at the spawn point has the whole road ahead: its budget becomes the road's
  // length (spawn point, waypoints, end point), so every enemy of a stage starts level whatever
  // stage its kind's file was measured on. Summoned minions take their summoner's after this.
  void Awake() override;
  void Start() override;
  void Update() override;

  // One step toward `waypoint`.
  void MoveTowardsWaypoint(Object* waypoint);
  void GetNextWaypoint() { ++currentWaypointIndex; }

  TD_REFLECT(PathFollower)
};

}  // namespace td
