// The scene vocabulary: a data file may tag an object only with a tag the game knows, so that a
// misspelt "Enemy" fails to load instead of making an enemy nobody shoots.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/data/loader.h"
#include "engine/data/templates.h"
#include "game/match/SceneNames.h"
#include "game/register.h"

namespace td {
namespace {

TEST(Vocabulary, ATagOutsideTheGamesListIsALoadError) {
  static const bool registered = (RegisterGameComponents(), true);
  (void)registered;
  Engine engine;
  struct Case {
    const char* tag;
    const char* error;  // "" when the tag is fine
  } cases[] = {
      {"Enemy", ""},
      {"YesDownSlot", ""},
      {"Untagged", ""},
      {"Enemmy", "towers/x.json: tag: unknown tag \"Enemmy\" (did you mean \"Enemy\"?)"},
      {"enemy", "towers/x.json: tag: unknown tag \"enemy\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ObjectLoader loader(engine, "towers/x.json", nullptr, engine.templates().checks());
    loader.Build(Json{{"name", "x"}, {"tag", c.tag}}, nullptr);
    loader.Finish();
    if (*c.error == 0) {
      EXPECT_TRUE(loader.ok()) << loader.ErrorText();
    } else {
      EXPECT_NE(loader.ErrorText().find(c.error), std::string::npos) << loader.ErrorText();
    }
  }
}

}  // namespace
}  // namespace td
