// The game's folders are layered: a file includes headers of its own folder and of folders below
// it, never of a folder above it or of a sibling tower family. The order is the one README.md
// gives; a new folder must be given its place here before it can hold code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace td {
namespace {

namespace fs = std::filesystem;

// From the bottom up. Folders with the same rank are siblings and may not include each other.
struct Layer {
  const char* folder;
  int rank;
};
constexpr Layer kLayers[] = {
    {"match", 0},          {"demo", 1},           {"presentation", 1},       {"enemies", 2},
    {"effects", 3},        {"towers/core", 4},    {"fighters", 5},           {"board", 6},
    {"bonds", 7},          {"items", 8},          {"towers/guns", 9},        {"towers/devices", 9},
    {"towers/shapes", 9},  {"towers/instruments", 9}, {"towers/planets", 9}, {"bot", 10},
    {"", 11},  // game/ itself: the registration of every folder
};

// The folder of a path under game/ ("towers/core" for "towers/core/StandardTower.h").
std::string FolderOf(const std::string& pathInGame) {
  size_t slash = pathInGame.rfind('/');
  return slash == std::string::npos ? "" : pathInGame.substr(0, slash);
}

std::optional<int> RankOf(const std::string& folder) {
  for (const Layer& l : kLayers)
    if (folder == l.folder) return l.rank;
  return std::nullopt;
}

// Why `from` (a file under game/) may not include `included` (a header under game/), or "".
std::string Violation(const std::string& from, const std::string& included) {
  std::string a = FolderOf(from), b = FolderOf(included);
  if (a == b) return "";
  std::optional<int> ra = RankOf(a), rb = RankOf(b);
  if (!ra) return "game/" + a + " has no place in the layer order";
  if (!rb) return "game/" + b + " has no place in the layer order";
  if (*rb > *ra) return "game/" + a + " is below game/" + b;
  if (*rb == *ra) return "game/" + a + " and game/" + b + " are siblings";
  return "";
}

TEST(Layers, TheRuleItself) {
  struct Case {
    const char* from;
    const char* included;
    bool allowed;
  } cases[] = {
      {"match/EnemySpawner.cpp", "match/GameData.h", true},
      {"board/TowerDragHandler.cpp", "towers/core/TowerDefault.h", true},
      {"towers/planets/sun.cpp", "bonds/StatBonuses.h", true},
      {"register.cpp", "towers/planets/register_planets.h", true},
      {"match/EnemySpawner.cpp", "items/SelectBuff.h", false},     // up
      {"towers/core/TowerDefault.cpp", "bonds/StatBonuses.h", false},
      {"effects/FireOnEnemy.cpp", "bonds/FireBonusTower.h", false},
      {"towers/guns/rifle.cpp", "towers/devices/clock.h", false},  // siblings
      {"bonds/register_bonds.cpp", "register.h", false},           // the top
      {"newfolder/x.cpp", "match/GameData.h", false},               // no place yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(Violation(c.from, c.included).empty(), c.allowed) << c.from << " -> " << c.included;
}

TEST(Layers, EveryIncludeOfTheGameKeepsTheOrder) {
  const fs::path game = fs::path(TD_SOURCE_DIR) / "game";
  ASSERT_TRUE(fs::is_directory(game));
  const std::regex include(R"re(^\s*#\s*include\s*"game/([^"]+)")re");
  std::vector<std::string> problems;
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(game)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++files;
    const std::string from = e.path().lexically_relative(game).generic_string();
    std::ifstream in(e.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      std::string why = Violation(from, m[1].str());
      if (!why.empty()) problems.push_back("game/" + from + ":" + std::to_string(n) + ": includes game/" + m[1].str() + ": " + why);
    }
  }
  EXPECT_GT(files, 50u);  // the scan found the game
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace td
