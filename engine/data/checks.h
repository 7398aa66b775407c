#pragma once
// Checks on sprite and sound names met while reading data, plugged in by the art and sound
// modules. An empty function accepts every non-empty name.
#include <functional>
#include <string>

namespace td {

struct DataChecks {
  std::function<bool(const std::string&)> sprite;
  std::function<bool(const std::string&)> sound;
};

}  // namespace td
