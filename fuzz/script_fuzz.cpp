// Fuzzes td-sim's script parser and its selector and value parsers: any text must parse or give
// line-numbered messages, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  td::Script script;
  std::vector<std::string> errors;
  td::ParseScript(text, "fuzz.td", script, errors);
  // Each line on its own as a selector and as a value, the way `press`, `dump` and `set` read them.
  size_t at = 0;
  for (int n = 0; n < 64 && at <= text.size(); ++n) {
    size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    td::ScriptPath path;
    td::ScriptValue value;
    std::string error;
    td::ParsePath(line, path, error);
    td::ParseValue(line, value, error);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return 0;
}
