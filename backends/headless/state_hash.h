#pragma once
// A fingerprint of the whole game state: the clock, the random source, the shared assets and
// every live object in creation order with its transform and every reflected field of its
// behaviours. Two runs with the same seed and input must end with the same hash, whichever
// backend stepped them (td-sim --hash, td --screenshot ... --hash).
//
// Links count as what they point to (an object's creation order, a template's path, an asset's
// name), never as handles or addresses, which differ between runs; floats count by their bits.
#include <cstdint>
#include <string>

namespace td {

class Engine;

uint64_t StateHash(Engine& engine);
// 16 lower-case hex digits.
std::string FormatStateHash(uint64_t hash);

}  // namespace td
