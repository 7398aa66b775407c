// The enemy roster as the stage data has it: every kind can walk, strike, cast and die, and the bot
// plays the skills stage to its end meeting every kind and every skill on the way. (Each kind's
// encyclopaedia page is checked with the books, in tests/board/books_test.cpp.)
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/bot.h"
#include "engine/data/templates.h"
#include "engine/ui/ui.h"
#include "game/bot/StageBot.h"
#include "game/enemies/AuraSkills.h"
#include "game/enemies/CastSkills.h"
#include "game/enemies/MagicProj.h"
#include "game/enemies/PathFollower.h"
#include "tests/enemies/enemy_fixture.h"

namespace td {
namespace {

const char* const kKinds[] = {"walker", "runner", "armored", "warded", "heavy", "shooter", "shield", "healer", "invisible",
                              "lure", "white", "ice", "necro", "skeleton", "bomber", "mageBoss", "banboss", "heavyboss"};

struct Roster : ::testing::Test {
  bool registered = RegisterEnemyTestsOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};
};

TEST_F(Roster, EveryKindWalksStrikesCastsAndDiesOnScreen) {
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    std::string error;
    Object* t = engine.templates().Get(std::string("enemies/") + kind, &error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->tag(), "Enemy");
    auto* gif = t->GetComponent<GifScriptNoDestroy>();
    auto* e = t->GetComponent<Enemy>();
    ASSERT_TRUE(gif && e && t->GetComponent<EnemyDefault>() && t->GetComponent<PathFollower>());
    // A state too short for its firing frame would never strike or cast.
    ASSERT_EQ(gif->statuses.size(), 3u);
    for (const auto& s : gif->statuses) EXPECT_GT(static_cast<int>(s.newSprite.size()), gif->firetime);
    EXPECT_FALSE(e->DieSprite.empty());
    if (e->isskillEnemy) {
      ASSERT_TRUE(e->skillPrefab);
      EXPECT_NE(e->skillPrefab->GetComponent<SkillProj>(), nullptr);
      EXPECT_GT(t->GetComponent<EnemyDefault>()->skillRange, 0);
    }
    if (gif->isLongattack) {
      ASSERT_TRUE(e->projectilePrefab);
      EXPECT_NE(e->projectilePrefab->GetComponent<MagicProj>(), nullptr);
    }
  }
  // The haste boss is known by its clones' name.
  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  Object* boss = engine.Instantiate(*engine.templates().Get("enemies/mageBoss"), {});
  EXPECT_EQ(boss->name, "mageBoss(Clone)");
}

TEST_F(Roster, BotPlaysTheSkillsStageToItsEndMeetingEveryKindAndSkill) {
  RegisterStageBot();
  std::FILE* quiet = std::fopen("/dev/null", "w");
  SetStageBotOutput(quiet);
  ASSERT_TRUE(engine.LoadSceneNow("stage1_skills")) << engine.lastError();
  auto bot = MakeBot("stage1_skills");
  ASSERT_NE(bot, nullptr);
  // Every wave must come, however the bot fares: it meets the kinds, it need not win (the stage
  // sets its own lives when it starts, so they are topped up as it goes).
  GameData* gd = engine.assets().Get<GameData>("GameData");
  std::set<std::string> kinds, skills;
  auto note = [&]<class T>(const char* name, auto&& seen) {
    for (T* s : engine.scene().FindObjectsOfType<T>())
      if (seen(*s)) skills.insert(name);
  };
  auto any = [](auto&) { return true; };
  auto on = [](const AuraSkill& a) { return a.isskilling; };
  uint64_t frames = 0;
  for (; frames < 60ull * 3600 && !bot->Done(engine); ++frames) {
    if (gd->PlayerHealth < 1000) gd->PlayerHealth = 1000000;
    bot->BeforeFrame(engine);
    engine.Step();
    if (frames % 10) continue;
    for (Enemy* e : engine.scene().FindObjectsOfType<Enemy>()) kinds.insert(e->object().name);
    note.operator()<DefSkill>("shield", on);
    note.operator()<CureSkill>("healing", on);
    note.operator()<Invisibleskill>("invisibility", on);
    note.operator()<AttractSkill>("lure", on);
    note.operator()<whiteSkill>("armour", on);
    note.operator()<cutTowerspeed>("ice slow", any);
    note.operator()<bonesproj>("summons", any);
    note.operator()<BanTower>("ban", any);
    note.operator()<enemyspeedadd>("haste", any);
    note.operator()<BossBoomProj>("blast", any);
  }
  SetStageBotOutput(stdout);
  std::fclose(quiet);
  EXPECT_TRUE(bot->Done(engine)) << "still playing after " << frames / 60 << " s";
  for (const char* kind : kKinds) EXPECT_TRUE(kinds.count(std::string(kind) + "(Clone)")) << kind;
  for (const char* skill : {"shield", "healing", "invisibility", "lure", "armour", "ice slow", "summons", "ban", "haste", "blast"})
    EXPECT_TRUE(skills.count(skill)) << skill;
}

}  // namespace
}  // namespace td
