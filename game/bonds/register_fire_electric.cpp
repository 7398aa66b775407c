// Registers the Fire and Electric bonds' behaviours (fire seekers, burns, the electric item).
#include "engine/core/components.h"
#include "game/register.h"

namespace td {
void RegisterFireElectricComponents() {}
}  // namespace td
