#pragma once
// Symbols shared by bond, item and status icons.
#include "art/paint.h"

namespace td::art {

enum class EmblemId {
  Skull, Chain, Bolt, Flame, Bullet, Note, Crystal, Swords, Target, Crosshair, Orbit, Chevrons,
  Portal, Hourglass, Snowflake, Dizzy, Shield, BrokenShield, Armor, HealCross, Ban, Eye, Coin,
  Sword, Burst, Wing, Heart, Count
};

IconFn Emblem(EmblemId id);

}  // namespace td::art
