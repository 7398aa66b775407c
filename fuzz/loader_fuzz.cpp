// Fuzzes the data loader: the input is a scene file, optionally followed by template files, each
// after a line "###template". The scene is loaded from a scratch data folder that also holds every
// template of the game's own data, then played for a few frames. Whatever the bytes, loading must
// end in a scene or in a message, never in a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/core/engine.h"
#include "game/register.h"

namespace {

namespace fs = std::filesystem;

const fs::path& DataRoot() {
  static const fs::path root = [] {
    fs::path r = fs::temp_directory_path() / ("td-fuzz-data-" + std::to_string(::getpid()));
    fs::remove_all(r);
    fs::create_directories(r / "scenes");
    fs::copy(fs::path(TD_SOURCE_DIR) / "data" / "templates", r / "templates", fs::copy_options::recursive);
    td::RegisterGameComponents();
    return r;
  }();
  return root;
}

void Write(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& root = DataRoot();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kSplit = "\n###template\n";
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    size_t next = input.find(kSplit, at);
    parts.push_back(input.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos || parts.size() == 8) break;
    at = next + kSplit.size();
  }
  fs::remove_all(root / "templates" / "fuzz");
  fs::create_directories(root / "templates" / "fuzz");
  Write(root / "scenes" / "fuzz.json", parts[0]);
  for (size_t i = 1; i < parts.size(); ++i) Write(root / "templates" / "fuzz" / ("t" + std::to_string(i - 1) + ".json"), parts[i]);

  td::Engine engine(td::EngineConfig{root.string(), 1});
  if (engine.LoadSceneNow("fuzz"))
    for (int f = 0; f < 3; ++f) engine.Step();
  return 0;
}
