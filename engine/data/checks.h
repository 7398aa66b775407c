#pragma once
// Checks on names met while reading data, plugged in by the modules that know them: sprite and
// sound names by the art and sound modules, tags by the game. An empty function accepts every
// non-empty sprite or sound name and every tag.
#include <functional>
#include <string>
#include <vector>

namespace td {

struct DataChecks {
  std::function<bool(const std::string&)> sprite;
  std::function<bool(const std::string&)> sound;
  // True for a known tag; for an unknown one it may fill `known` with the tags it accepts, which
  // the error's "did you mean" hint is chosen from.
  std::function<bool(const std::string& tag, std::vector<std::string>& known)> tag;
};

}  // namespace td
