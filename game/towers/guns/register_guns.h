#pragma once
namespace td {
// Registers this folder's classes under the names the data files use.
void RegisterGunComponents();
}  // namespace td
