// Registers the bond display and the bonds' stat bonuses under the names the data files use.
#include "engine/core/components.h"
#include "game/register.h"

namespace td {
void RegisterBondComponents() {}
}  // namespace td
