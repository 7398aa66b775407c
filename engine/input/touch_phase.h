#pragma once

namespace td {

// A touch's state in a frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace td
