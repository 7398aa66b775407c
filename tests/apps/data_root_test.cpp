// Where the programs find the game's data: the order of the places, on folders made for the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "backends/headless/data_root.h"

namespace td {
namespace {

namespace fs = std::filesystem;

// A scratch tree with every layout the finder knows:
//   prefix/bin/td + prefix/share/towerchess/data   an install
//   unpacked/td + unpacked/data                    a folder the game was unpacked into
//   lone/td                                        a program with no data beside it
//   src/data, cwd/data                             a source tree and a working directory
//   bare/td + bare/data (templates/ only)          a data folder without scenes
class DataRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Per process: other build trees may run the same test at the same time.
    root_ = fs::temp_directory_path() / ("td_data_root_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* d : {"prefix/share/towerchess/data/scenes", "unpacked/data/scenes", "src/data/scenes", "cwd/data/scenes",
                          "bare/data/templates"})
      fs::create_directories(root_ / d);
    for (const char* exe : {"prefix/bin/td", "unpacked/td", "lone/td", "bare/td"}) {
      fs::create_directories((root_ / exe).parent_path());
      std::ofstream(root_ / exe) << "";
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string At(const std::string& rel) const { return rel.empty() ? "" : (root_ / rel).lexically_normal().string(); }

  DataSearch Search(const std::string& given, const std::string& program, const std::string& source) const {
    DataSearch s;
    s.given = At(given);
    s.program = At(program);
    s.installed = "../share/towerchess/data";
    s.sourceData = At(source);
    s.workingDir = At("cwd");
    return s;
  }

  fs::path root_;
};

struct Case {
  const char* what;
  const char* given;
  const char* program;
  const char* source;
  const char* found;  // "" when nothing is found
};

TEST_F(DataRootTest, FirstPlaceHoldingScenesWins) {
  const Case cases[] = {
      {"--data comes before everything", "src/data", "prefix/bin/td", "src/data", "src/data"},
      {"an installed program uses the installed data", "", "prefix/bin/td", "src/data", "prefix/share/towerchess/data"},
      {"an unpacked program uses the data beside it", "", "unpacked/td", "src/data", "unpacked/data"},
      {"a built program uses its source tree", "", "lone/td", "src/data", "src/data"},
      {"a data folder without scenes is passed over", "", "bare/td", "src/data", "src/data"},
      {"the working directory comes last", "", "lone/td", "moved/data", "cwd/data"},
      {"no program path: source tree, then working directory", "", "", "src/data", "src/data"},
  };
  for (const Case& c : cases) {
    DataRoot r = FindDataRoot(Search(c.given, c.program, c.source));
    EXPECT_EQ(r.path, At(c.found)) << c.what;
  }
}

TEST_F(DataRootTest, GivenFolderWithoutScenesIsRefusedWithoutLookingElsewhere) {
  DataRoot r = FindDataRoot(Search("bare/data", "prefix/bin/td", "src/data"));
  EXPECT_FALSE(r);
  EXPECT_EQ(r.tried, std::vector<std::string>{At("bare/data")});
  EXPECT_EQ(r.Problem(), "the data folder \"" + At("bare/data") + "\" given with --data holds no scenes/ folder");
}

TEST_F(DataRootTest, NothingFoundNamesEveryPlaceTriedAndTheFlag) {
  DataSearch s = Search("", "lone/td", "moved/data");
  s.workingDir = At("lone");
  DataRoot r = FindDataRoot(s);
  EXPECT_FALSE(r);
  // The working directory's data is the folder beside the program: looked at once.
  std::vector<std::string> tried = {At("share/towerchess/data"), At("lone/data"), At("moved/data")};
  EXPECT_EQ(r.tried, tried);
  std::string problem = r.Problem();
  for (const auto& t : tried) EXPECT_NE(problem.find(t), std::string::npos) << problem;
  EXPECT_NE(problem.find("--data DIR"), std::string::npos) << problem;
}

// The test program itself lives in the build tree: beside it there is no data, so the source
// tree compiled into the finder is where it looks next.
TEST(DataRootBuild, ThisProgramFindsItsSourceTree) {
  DataRoot r = FindDataRoot("");
  ASSERT_TRUE(r) << r.Problem();
  EXPECT_EQ(fs::path(r.path), fs::path(TD_SOURCE_DIR "/data").lexically_normal());
}

}  // namespace
}  // namespace td
