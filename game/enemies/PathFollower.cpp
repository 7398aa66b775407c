/*
 * Moves an enemy from waypoint to waypoint and decides each frame whether it walks, stands or
 * strikes. Awake measures the road, Start gathers the waypoints and neighbouring components, and
 * Update reads the blocking fighter from the stats record and writes back the held state that the
 * enemy and its animation share. Walking also pays down the remaining distance, so that figure
 * stands still while the enemy is held, dizzy or stopped by the clock.
 */
#include "game/enemies/PathFollower.h"

#include <cmath>

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/match/SceneNames.h"

namespace td {

void PathFollower::Awake() {
  Object* spawn = FindWithTag(tags::SpawnPoint);
  Object* end = FindWithTag(tags::endPoint);
  // Anywhere but on the spawn point, the distance already stored is kept.
  if (!spawn || !end || Distance2D(spawn->position(), object().position()) > 0.01f) return;
  float length = 0;
  Vec3 from = spawn->position();
  // Legs are summed in the order the search returns them, the same order Start walks. Legs of 3
  // and 4 plus 5 to the end point give 12.
  for (Object* w : FindGameObjectsWithTag(tags::Waypoint)) {
    length += Distance2D(from, w->position());
    from = w->position();
  }
  movedistance = length + Distance2D(from, end->position());
}

void PathFollower::Start() {
  waypoints.clear();
  for (Object* w : FindGameObjectsWithTag(tags::Waypoint)) waypoints.emplace_back(w);
  if (!Default) Default = GetComponent<EnemyDefault>();
  if (!enemy) enemy = GetComponent<Enemy>();
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  if (!GifScriptNoDestroy) GifScriptNoDestroy = GetComponent<::td::GifScriptNoDestroy>();
  if (!firePoint && enemy) firePoint = enemy->firePoint;
  if (firePoint) FirstFirePointPosition = firePoint->localPosition;
}

void PathFollower::Update() {
  if (pendingDestroy() || waypoints.empty()) return;  // removed at death: stand still from then on
  GameData* g = Default && Default->gameData ? Default->gameData.get() : engine().assets().Get<GameData>(names::GameData);
  if (g && g->isclock) return;
  // Past the last waypoint (the end point should have caught it) or a waypoint gone: stand.
  if (currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int>(waypoints.size())) return;
  Object* w = waypoints[currentWaypointIndex].get();
  if (!w) return;
  bool held = Default && Default->blocktarget;
  ::td::GifScriptNoDestroy* gif = GifScriptNoDestroy.get();

  // A long-range attacker walks only while unheld and at status 0; any other status keeps it
  // standing. It never calls Fight from here.
  if (gif && gif->isLongattack) {
    if (held) {
      Default->beblock = true;
    } else if (gif->statusnum == 0) {
      MoveTowardsWaypoint(w);
      if (enemy) enemy->canFight = false;
      if (Default) Default->beblock = false;
    }
  } else if (!held) {
    // Casting a skill stops the walk, but the hold is still released.
    if (!(gif && gif->isskillFiring)) MoveTowardsWaypoint(w);
    if (enemy) enemy->canFight = false;
    if (Default) Default->beblock = false;
    if (gif) gif->statusnum = 0;
  } else {
    Default->beblock = true;
    if (gif) gif->statusnum = 1;
    if (enemy) enemy->Fight();
  }

  // Measured after the move, so the next frame already heads for the following waypoint.
  if (Distance(object().position(), w->position()) < waypointThreshold) ++currentWaypointIndex;
}

void PathFollower::MoveTowardsWaypoint(Object* waypoint) {
  if (!waypoint || (Default && Default->isdizzy)) return;
  float speed = Default ? Default->Removespeed : 0;
  float step = speed * Time::deltaTime();
  Vec3 d = (waypoint->position() - object().position()).Normalized();
  object().SetPosition(object().position() + d * step);
  movedistance -= step;

  // Face the way it walks; the fire point follows the mirrored art.
  bool mirrored = (d.x > 0) != isright;
  if (spriteRenderer) spriteRenderer->flipX = mirrored;
  if (firePoint) {
    // Starting from the stored position rather than the current one brings the fire point back
    // when the enemy turns round again.
    Vec3 p = FirstFirePointPosition;
    if (mirrored) p.x = -std::fabs(p.x);
    firePoint->localPosition = p;
  }
}

TD_FIELDS_OF(PathFollower, Behaviour)
  TD_FIELD(waypoints) TD_FIELD(isright) TD_FIELD(waypointThreshold) TD_FIELD(currentWaypointIndex)
  TD_FIELD(movedistance) TD_FIELD(Default) TD_FIELD(enemy) TD_FIELD(isONFire)
  TD_FIELD(spriteRenderer) TD_FIELD(GifScriptNoDestroy) TD_FIELD(firePoint)
  TD_FIELD(FirstFirePointPosition)
TD_FIELDS_END

}  // namespace td
