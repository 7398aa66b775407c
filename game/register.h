#pragma once
namespace td {
// Registers every class of the game under the name the data files use. Call once at start-up.
void RegisterGameComponents();
}  // namespace td
