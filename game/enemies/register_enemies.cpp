// Registers this folder's behaviours under the names the data files use.
#include "game/register.h"

namespace td {
void RegisterEnemyComponents() {}
}  // namespace td
