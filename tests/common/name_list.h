#pragma once
// Reads one of the data folder's name lists (data/sprites.txt, data/sounds.txt): a name a line,
// blank lines and "#" comments skipped, surrounding blanks trimmed.
#include <fstream>
#include <string>
#include <vector>

namespace td {

inline std::vector<std::string> DataNameList(const std::string& file) {
  std::ifstream in(std::string(TD_SOURCE_DIR) + "/data/" + file);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    names.push_back(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
  }
  return names;
}

}  // namespace td
