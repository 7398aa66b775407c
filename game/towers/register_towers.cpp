// Registers the tower kinds under the names the data files use.
#include "game/register.h"

namespace td {
void RegisterTowerComponents() {}
}  // namespace td
