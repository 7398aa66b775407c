/*
 * Asks the physics for the shapes overlapping a circle at depth zero and reduces them to their
 * distinct owners that carry the enemy tag.
 */
#include "game/towers/core/EnemiesAround.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "game/match/SceneNames.h"

namespace td {

std::vector<Object*> EnemiesAround(const Vec3& centre, float radius) {
  std::vector<Object*> found;
  for (Collider* c : Engine::Current().physics().OverlapCircle(Vec3{centre.x, centre.y, 0}, radius)) {
    Object* o = &c->object();
    // An enemy with several shapes turns up once per shape; only its first is taken.
    if (o->tag() != tags::Enemy || std::find(found.begin(), found.end(), o) != found.end()) continue;
    found.push_back(o);
  }
  return found;
}

}  // namespace td
