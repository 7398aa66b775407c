// The game's star variants and shop cards are short files built on a base: each must load into
// exactly the tree its former whole file made (same objects, components in the same order,
// same field values, links into its own copy).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/dump.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/data/loader.h"
#include "engine/data/templates.h"
#include "game/register.h"

namespace td {
namespace {

// The whole files these variants replaced, kept only for this comparison.
const std::string kWholeFiles = std::string(TD_SOURCE_DIR) + "/tests/engine/fixtures/whole_templates";

TEST(TemplateVariants, GameVariantsLoadAsTheirWholeFilesDid) {
  RegisterGameComponents();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};
  std::vector<std::unique_ptr<Object>> wholeTrees;
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kWholeFiles)) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().lexically_relative(kWholeFiles).replace_extension().generic_string();
    SCOPED_TRACE(name);
    std::string error;
    Object* variant = engine.templates().Get(name, &error);
    ASSERT_NE(variant, nullptr) << error;

    // The whole file, built the way the store builds a template, against the same other templates.
    Json doc;
    ASSERT_TRUE(ReadJsonFile(entry.path(), name, doc, error)) << error;
    ObjectLoader loader(engine, name, nullptr, engine.templates().checks(), &wholeTrees);
    Object* whole = loader.Build(doc, nullptr);
    loader.Finish();
    ASSERT_TRUE(loader.ok()) << loader.ErrorText();

    EXPECT_EQ(FormatDump(DumpObject(*variant)), FormatDump(DumpObject(*whole)));
    ++compared;
  }
  EXPECT_EQ(compared, 12);  // two star variants of four kinds, four cards
}

}  // namespace
}  // namespace td
