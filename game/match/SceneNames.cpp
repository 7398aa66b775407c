/*
 * Gathers the tag constants into one static table and returns a view of it, which stays valid
 * because the table lives as long as the program.
 */
#include "game/match/SceneNames.h"

namespace td {

std::span<const std::string_view> KnownTags() {
  static constexpr std::string_view kTags[] = {
      tags::Untagged,   tags::Enemy,      tags::InvisableEnemy, tags::Dyingenemy, tags::Tower,
      tags::YesSlot,    tags::NoSlot,     tags::YesDownSlot,    tags::NoDownSlot, tags::Waypoint,
      tags::SpawnPoint, tags::endPoint,   tags::Fighter,        tags::Dyingfighter, tags::Projectile,
      tags::Ball,       tags::Goal,
  };
  return kTags;
}

}  // namespace td
