#pragma once

namespace td {
// The shape towers' classes, by the names the data files use.
void RegisterShapeComponents();
}  // namespace td
