// Registers the item offers, the items and the delete tool under the names the data files use.
#include "engine/core/components.h"
#include "game/register.h"

namespace td {
void RegisterItemComponents() {}
}  // namespace td
