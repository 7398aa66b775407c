#include "game/bonds/FireToEnemy.h"

#include "engine/core/reflect_define.h"
#include "game/bonds/FireOnEnemy.h"
#include "game/enemies/PathFollower.h"
#include "game/match/SceneNames.h"

namespace td {

void FireToEnemy::Update() {
  if (!target) {
    FindNearestToEndTarget();
    object().SetPosition({0, 1000, 0});  // out of view until the next frame
    return;
  }
  Object& enemy = *target;
  object().SetPosition(enemy.position());
  FireOnEnemy* burn = enemy.GetComponent<FireOnEnemy>();
  if (!burn) {
    burn = enemy.AddComponent<FireOnEnemy>();
    burn->fire = this;
  } else if (burn->fire && burn->fire.get() != this) {
    // Another seeker got there first: look for an enemy of our own next frame.
    target.Reset();
  }
}

void FireToEnemy::FindNearestToEndTarget() {
  PathFollower* best = nullptr;
  engine().scene().ForEachWithTag(tags::Enemy, [&](Object& o) {
    PathFollower* path = o.GetComponent<PathFollower>();
    if (!path || path->isONFire) return;
    if (!best || path->movedistance < best->movedistance) best = path;
  });
  if (best) target = &best->object();
}

TD_FIELDS_OF(FireToEnemy, Behaviour)
  TD_FIELD(target)
TD_FIELDS_END

}  // namespace td
