#pragma once
// The physics module: circle and box colliders, bodies, trigger contacts and overlap queries.
#include "engine/physics/colliders.h"
#include "engine/physics/world.h"
