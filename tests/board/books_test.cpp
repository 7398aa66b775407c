// The stage choice's two books read every kind's numbers from its templates when they open: an
// entry for every enemy template and every tower kind, each page's numbers the template's own, and
// a template that lacks what a page needs is named in a clear message while the rest of the book
// stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/templates.h"
#include "engine/ui/ui.h"
#include "game/board/TowerBookButtons.h"
#include "game/enemies/Enemy.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td {
namespace {

bool RegisterBooksOnce() {
  static bool done = (RegisterGameComponents(), true);
  return done;
}

// The number after `label` in a page's text; NaN when the label is not there.
float Shown(const std::string& text, const std::string& label) {
  size_t at = text.find(label);
  return at == std::string::npos ? std::nanf("") : std::stof(text.substr(at + label.size()));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Entries lie on the screen, none over another.
void ExpectGridOnScreen(const std::vector<Object*>& entries) {
  std::vector<Rect> placed;
  for (Object* e : entries) {
    const Rect r = e->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= 1920 && r.yMax() <= 1080) << e->name;
    for (const Rect& o : placed)
      EXPECT_FALSE(r.xMin() < o.xMax() && o.xMin() < r.xMax() && r.yMin() < o.yMax() && o.yMin() < r.yMax()) << e->name;
    placed.push_back(r);
  }
}

struct Books : ::testing::Test {
  bool registered = RegisterBooksOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/data", 1}};

  // Opens a book the way a player does, from the stage screen's button.
  template <class Book>
  Book* Open(const char* button, const char* panel) {
    EXPECT_TRUE(engine.LoadSceneNow("Chosestage")) << engine.lastError();
    engine.Step();
    Object* open = engine.scene().Find(std::string("Canvas/StagePanel/") + button);
    EXPECT_TRUE(open && open->GetComponent<Button>());
    if (!open) return nullptr;
    open->GetComponent<Button>()->Click();
    engine.Step();  // the book fills its grid
    engine.Step();  // its entries take their buttons
    Object* p = engine.scene().Find(std::string("Canvas/") + panel);
    EXPECT_TRUE(p && p->activeSelf());
    return p ? p->GetComponent<Book>() : nullptr;
  }
};

TEST_F(Books, EveryEnemyTemplateHasAnEntryOnOneScreen) {
  std::set<std::string> enemies;
  for (const auto& f : std::filesystem::directory_iterator(TD_SOURCE_DIR "/data/templates/enemies")) {
    if (f.path().extension() != ".json") continue;
    const std::string id = f.path().stem().string();
    Object* t = engine.templates().Get("enemies/" + id);
    ASSERT_NE(t, nullptr) << id;
    if (t->GetComponent<EnemyDefault>()) enemies.insert(id);
  }
  ASSERT_GE(enemies.size(), 18u);  // 15 kinds, the minion and the three bosses at least
  EnemyBook* book = Open<EnemyBook>("BookButton", "BookPanel");
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->problems().empty()) << book->problems().front();
  const auto& shown = book->shownKinds();
  for (const std::string& id : enemies) EXPECT_NE(std::find(shown.begin(), shown.end(), id), shown.end()) << id;
  std::vector<Object*> entries;
  for (EnemyBookEntry* e : book->entries()) entries.push_back(&e->object());
  ExpectGridOnScreen(entries);
}

TEST_F(Books, AnEnemyPageShowsItsTemplatesNumbersAndTexts) {
  EnemyBook* book = Open<EnemyBook>("BookButton", "BookPanel");
  ASSERT_TRUE(book && book->page && book->pageText && book->pageStats && book->pagePicture);
  // Plain walkers, a ranged skill kind, the minion and two bosses.
  for (const char* id : {"walker", "armored", "shooter", "skeleton", "mageBoss", "heavyboss"}) {
    SCOPED_TRACE(id);
    const Object* t = engine.templates().Get(std::string("enemies/") + id);
    const auto* d = t->GetComponent<EnemyDefault>();
    const auto* e = t->GetComponent<Enemy>();
    const auto* intro = t->GetComponent<EnemyIntro>();
    ASSERT_TRUE(d && e && intro);
    const auto& kinds = book->shownKinds();
    auto at = std::find(kinds.begin(), kinds.end(), id);
    ASSERT_NE(at, kinds.end());
    EnemyBookEntry* entry = book->entries()[size_t(at - kinds.begin())];
    EXPECT_FLOAT_EQ(Shown(entry->stats, "生命 "), d->BasicmaxHealth);
    EXPECT_FLOAT_EQ(Shown(entry->stats, "速度 "), d->Speed);
    EXPECT_FLOAT_EQ(Shown(entry->stats, "护甲 "), d->defance);
    EXPECT_FLOAT_EQ(Shown(entry->stats, "魔抗 "), d->magicdefance);
    EXPECT_FLOAT_EQ(Shown(entry->stats, "攻击 "), d->damage);
    EXPECT_FLOAT_EQ(Shown(entry->stats, "赏金 "), float(e->dieMoney));
    EXPECT_EQ(entry->introduce.rfind(intro->enemyname, 0), 0u);
    if (intro->skillname.empty()) {
      EXPECT_NE(entry->introduce.find("技能：无"), std::string::npos);
    } else {
      EXPECT_NE(entry->introduce.find("技能：" + intro->skillname), std::string::npos);
      EXPECT_NE(entry->introduce.find(intro->skilleffect), std::string::npos);
    }
    EXPECT_EQ(entry->portrait.name, intro->portrait.name);
    ASSERT_TRUE(entry->button);
    // A tap opens the shared page with this kind's words, numbers and picture; closing hides it.
    entry->button->Click();
    engine.Step();
    EXPECT_TRUE(book->page->activeSelf());
    EXPECT_EQ(book->pageText->text, entry->introduce);
    EXPECT_EQ(book->pageStats->text, entry->stats);
    EXPECT_EQ(book->pagePicture->sprite.name, intro->portrait.name);
    book->page->FindChild("Sheet/CloseButton")->GetComponent<Button>()->Click();
    engine.Step();
    EXPECT_FALSE(book->page->activeSelf());
  }
}

TEST_F(Books, ATowerPageShowsEachStarsNumbersFromItsPieces) {
  TowerBook* book = Open<TowerBook>("TowerBookButton", "TowerBookPanel");
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->problems().empty()) << book->problems().front();
  EXPECT_EQ(book->shownKinds().size(), 31u);
  // A gun counts its magazine, the others their energy.
  for (auto [id, charge] : {std::pair{"rifle", "弹匣 "}, {"sun", "能量 "}, {"guitar", "能量 "}, {"tv", "能量 "}}) {
    SCOPED_TRACE(id);
    const auto& kinds = book->shownKinds();
    auto at = std::find(kinds.begin(), kinds.end(), id);
    ASSERT_NE(at, kinds.end());
    const std::vector<std::string> rows = Lines(book->entries()[size_t(at - kinds.begin())]->stats);
    ASSERT_EQ(rows.size(), 3u);
    for (int s = 1; s <= 3; ++s) {
      const auto* d = engine.templates().Get(std::string("towers/") + id + "_" + std::to_string(s))->GetComponent<TowerDefault>();
      ASSERT_NE(d, nullptr);
      const std::string& row = rows[size_t(s - 1)];
      EXPECT_EQ(row.rfind(std::to_string(s) + "星", 0), 0u) << row;
      EXPECT_FLOAT_EQ(Shown(row, "伤害 "), d->basicdamage) << row;
      EXPECT_FLOAT_EQ(Shown(row, "法术 "), d->basicmagic) << row;
      EXPECT_FLOAT_EQ(Shown(row, "攻速 "), d->BasicattackSpeed) << row;
      EXPECT_FLOAT_EQ(Shown(row, "射程 "), d->attackRange) << row;
      EXPECT_FLOAT_EQ(Shown(row, charge), float(d->MAXCD)) << row;
    }
  }
  std::vector<Object*> entries;
  for (TowerBookButton* e : book->entries()) entries.push_back(&e->object());
  ExpectGridOnScreen(entries);
}

// Templates that lack what a page needs, each with the message it must give.
struct BrokenBooks : ::testing::Test {
  bool registered = RegisterBooksOnce();
  Engine engine{EngineConfig{TD_SOURCE_DIR "/tests/board/book_fixtures", 1}};
};

TEST_F(BrokenBooks, ATemplateLackingWhatItsPageNeedsIsNamedAndLeftOut) {
  struct Case {
    const char* kind;
    const char* message;  // the start of the message
  };
  for (const Case& c : {Case{"nointro", "enemies/nointro: no EnemyIntro component"},
                        Case{"norecord", "enemies/norecord: no EnemyDefault and Enemy components"},
                        Case{"noname", "enemies/noname: EnemyIntro.enemyname is empty"},
                        Case{"nopicture", "enemies/nopicture: EnemyIntro.portrait is empty"},
                        Case{"mute", "enemies/mute: EnemyIntro.skillname is empty, but the kind casts a skill"},
                        Case{"halfskill", "enemies/halfskill: EnemyIntro needs both skillname and skilleffect"}}) {
    SCOPED_TRACE(c.kind);
    const std::string name = std::string("enemies/") + c.kind;
    std::string loadError;
    Object* t = engine.templates().Get(name, &loadError);
    ASSERT_NE(t, nullptr) << loadError;
    BookPage page;
    std::string error;
    EXPECT_FALSE(EnemyBook::PageOf(*t, name, page, error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
  engine.ResetScene();
  auto* tower = engine.scene().CreateObject("TowerBook")->AddComponent<TowerBook>();
  for (const Case& c : {Case{"lone", "towers/lone_3"}, Case{"plain", "towers/plain_2: no TowerDefault component"},
                        Case{"nosuch", "unknown template"}}) {
    SCOPED_TRACE(c.kind);
    BookPage page;
    std::string error;
    EXPECT_FALSE(tower->PageOf(c.kind, page, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }

  // The book itself shows the good kind and names the others.
  Object* prefab = engine.scene().CreateObject("Entry");
  prefab->AddComponent<RectTransform>();
  prefab->AddComponent<Button>();
  prefab->AddComponent<EnemyBookEntry>();
  prefab->SetActive(false);
  auto* book = engine.scene().CreateObject("EnemyBook")->AddComponent<EnemyBook>();
  book->kinds = {"nointro", "good", "nosuch"};
  book->entryPrefab = prefab;
  book->entryParent = engine.scene().CreateObject("Entries");
  engine.Step();
  EXPECT_EQ(book->shownKinds(), std::vector<std::string>{"good"});
  ASSERT_EQ(book->problems().size(), 2u);
  EXPECT_EQ(book->problems()[0].rfind("enemies/nointro: ", 0), 0u) << book->problems()[0];
  EXPECT_NE(book->problems()[1].find("enemies/nosuch"), std::string::npos) << book->problems()[1];
  ASSERT_EQ(book->entries().size(), 1u);
  EXPECT_EQ(Shown(book->entries()[0]->introduce, "生命 "), 90.f);  // no stats label: the numbers follow the words
}

}  // namespace
}  // namespace td
