#pragma once
// Where the game's data folder (scenes/ and templates/) is, however a program was built, installed
// or started. Every program asks here: td, td-sim and the benchmarks.
//
// The places, in order; the first that holds a scenes/ folder wins:
//  1. the folder given with --data (nothing else is tried when one is given)
//  2. beside the program, installed: <prefix>/bin/td -> <prefix>/share/towerchess/data
//  3. beside the program, unpacked: <dir>/td -> <dir>/data
//  4. the source tree the program was built from
//  5. ./data in the working directory
#include <string>
#include <vector>

namespace td {

struct DataSearch {
  std::string given;       // --data DIR; empty when not given
  std::string program;     // the running program's file
  std::string installed;   // the installed data folder relative to the program's folder
  std::string sourceData;  // the source tree's data folder (built in)
  std::string workingDir;
};

struct DataRoot {
  std::string path;                // empty when none was found
  std::vector<std::string> tried;  // every place looked at, in order
  bool given = false;              // the place came from --data
  explicit operator bool() const { return !path.empty(); }
  // One line for the user: where the program looked and how to point it at the data.
  std::string Problem() const;
};

DataRoot FindDataRoot(const DataSearch& search);
// The search for this program: its own file, this build's source tree and install layout, the
// working directory.
DataSearch ThisProgramsDataSearch(const std::string& given);
// FindDataRoot(ThisProgramsDataSearch(given)).
DataRoot FindDataRoot(const std::string& given);

}  // namespace td
