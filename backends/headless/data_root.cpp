/*
 * Finds the folder that holds scenes/ by testing candidate paths in a fixed order until one fits.
 * ThisProgramsDataSearch collects the candidates from the running process and the build macros,
 * and FindDataRoot tests them. The result also keeps the paths tried, from which Problem words its
 * message when the search fails.
 */
#include "backends/headless/data_root.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// The build says where its source tree's data is and where the install puts it.
#ifndef TD_SOURCE_DATA_DIR
#define TD_SOURCE_DATA_DIR ""
#endif
#ifndef TD_INSTALLED_DATA_DIR
#define TD_INSTALLED_DATA_DIR "../share/towerchess/data"
#endif

namespace td {

namespace fs = std::filesystem;

namespace {

bool HoldsScenes(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "scenes", ec);
}

// Where /proc/self/exe can't be read this gives an empty string, and FindDataRoot then skips both
// places beside the program.
std::string ProgramFile() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

}  // namespace

std::string DataRoot::Problem() const {
  if (given) return "the data folder \"" + (tried.empty() ? "" : tried.front()) + "\" given with --data holds no scenes/ folder";
  std::string s = "cannot find the game's data (a folder holding scenes/); looked in";
  for (size_t i = 0; i < tried.size(); ++i) s += (i ? ", " : " ") + tried[i];
  return s + "; give --data DIR";
}

DataRoot FindDataRoot(const DataSearch& search) {
  DataRoot out;
  auto tryDir = [&](const fs::path& dir) {
    // Once out.path is set, out converts to true and later calls do nothing, so the order of the
    // calls is the priority.
    if (dir.empty() || out) return;
    // Normalising works on the text alone: /a/bin/../share becomes /a/share, so two spellings of
    // one place are listed once.
    fs::path clean = dir.lexically_normal();
    if (std::find(out.tried.begin(), out.tried.end(), clean.string()) != out.tried.end()) return;
    out.tried.push_back(clean.string());
    if (HoldsScenes(clean)) out.path = clean.string();
  };
  if (!search.given.empty()) {
    out.given = true;
    tryDir(search.given);
    return out;
  }
  if (!search.program.empty()) {
    fs::path beside = fs::path(search.program).parent_path();
    if (!search.installed.empty()) tryDir(beside / search.installed);
    tryDir(beside / "data");
  }
  tryDir(search.sourceData);
  if (!search.workingDir.empty()) tryDir(fs::path(search.workingDir) / "data");
  return out;
}

DataSearch ThisProgramsDataSearch(const std::string& given) {
  DataSearch s;
  s.given = given;
  s.program = ProgramFile();
  s.installed = TD_INSTALLED_DATA_DIR;
  s.sourceData = TD_SOURCE_DATA_DIR;
  std::error_code ec;
  // On failure current_path gives an empty path, which leaves ./data out of the search.
  s.workingDir = fs::current_path(ec).string();
  return s;
}

DataRoot FindDataRoot(const std::string& given) { return FindDataRoot(ThisProgramsDataSearch(given)); }

}  // namespace td
