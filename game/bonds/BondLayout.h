#pragma once
// Placing bond-column elements on the screen.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td {

// Moves a UI element of a screen-space canvas so that its pivot sits on `screen` (reference
// pixels), whatever its anchors and parents; `screen.z` becomes its depth. An object outside a
// screen canvas is simply put at `fallbackWorld`.
void PlaceOnScreen(Object& o, const Vec3& screen, const Vec3& fallbackWorld);

// Puts the element where the main camera sees `world` (on screen or far off it).
void PlaceAtWorldPoint(Object& o, const Vec3& world);

}  // namespace td
