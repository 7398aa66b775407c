// Registers this folder's behaviours under the names the data files use.
#include "game/register.h"

namespace td {
void RegisterBoardComponents() {}
}  // namespace td
