/*
 * Builds the grids of both books from templates. For each id in kinds, Start has PageOf compose
 * the page first and makes an entry only when that succeeds; otherwise the reason goes to
 * problems_ and the error stream. Start then gives the entry its picture, label and page texts.
 * PageOf reads a card and three star pieces for a tower, but a single template for an enemy.
 */
#include "game/board/TowerBookButtons.h"

#include <charconv>
#include <cstdio>

#include "engine/core/reflect_define.h"
#include "engine/data/templates.h"
#include "game/board/ShopCard.h"
#include "game/enemies/Enemy.h"
#include "game/match/MatchUi.h"
#include "game/match/SceneNames.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

namespace {

// Null both when the path leads nowhere and when the object there has no Text, so callers need one
// check for their fallback.
const Text* TextAt(const Object& root, std::string_view path) {
  const Object* o = root.FindChild(path);
  return o ? o->GetComponent<Text>() : nullptr;
}

// A number as the data writes it: 1.4, 0.55, 2400 (no trailing zeros, no exponent).
std::string Num(float v) {
  char buf[48];
  // Without a precision, to_chars writes the fewest digits that read back as the same float: 0.55f
  // gives 0.55, where std::to_string would give 0.550000. A number too long for buf becomes a
  // question mark.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

// A template by name, or the loader's reason it is not there.
Object* Need(const std::string& name, std::string& error) {
  TemplateStore& store = Engine::Current().templates();
  std::string why;
  Object* t = store.Get(name, &why);
  // An empty reason means the store gave no cause of its own, so its message for an unknown name
  // is used. On success error is left alone.
  if (!t) error = why.empty() ? store.UnknownMessage(name) : why;
  return t;
}

// The next cell of a book's grid, made from the entry prefab and placed by its anchors.
Object* PlaceEntry(const Object& prefab, Object* parent, int i, int columns, Vec2 first, Vec2 step) {
  Object* entry = Instantiate(prefab, {}, 0, parent);
  // Placed by its anchors alone: made at the world origin, it would carry the parent's offset.
  entry->localPosition = {0, 0, 0};
  // Keeps the division and remainder below from dividing by zero when the configured count is 0.
  if (columns < 1) columns = 1;
  // Fills row by row. With 8 columns, first cell (-700, 260) and step (200, -190), index 9 is
  // column 1, row 1, at (-500, 70).
  if (auto* rect = entry->GetComponent<RectTransform>())
    rect->anchoredPosition = {first.x + step.x * float(i % columns), first.y + step.y * float(i / columns)};
  return entry;
}

void SetEntryLabel(Object& entry, const std::string& text) {
  if (Object* label = entry.FindChild("Label"))
    if (auto* t = label->GetComponent<Text>()) t->text = text;
}

void Report(std::vector<std::string>& problems, const std::string& message) {
  problems.push_back(message);
  std::fprintf(stderr, "%s\n", message.c_str());
}

// The page's two texts and picture; the numbers go under the words when the page has one text.
void Fill(EnemyBookEntry& entry, const BookPage& page, const Ref<Object>& panel, const Ref<Text>& text,
          const Ref<Text>& stats, const Ref<Image>& picture) {
  entry.introduce = stats ? page.text : page.text + "\n" + page.stats;
  entry.stats = stats ? page.stats : std::string();
  entry.propertyText = text;
  entry.statsText = stats;
  entry.panel = panel;
  entry.picture = picture;
}

}  // namespace

void TowerBook::Start() {
  if (!entryPrefab || !entryParent) return;
  for (const std::string& kind : kinds) {
    BookPage sheet;
    std::string error;
    if (!PageOf(kind, sheet, error)) {
      Report(problems_, error);
      continue;
    }
    // PageOf has just found this same template, so the card is used without a null check.
    Object* card = engine().templates().Get("cards/" + kind);
    // The index is the number of entries made so far, not the position in kinds, so a kind that
    // was left out leaves no gap in the grid.
    Object* entry = PlaceEntry(*entryPrefab, entryParent.get(), int(entries_.size()), columns, firstCell, cellStep);
    entry->name = "Tower_" + kind;
    auto* button = entry->GetComponent<TowerBookButton>();
    if (!button) continue;
    const Object* frame = card->FindChild("Frame");
    const Image* face = frame ? frame->GetComponent<Image>() : nullptr;
    // A card without a framed picture leaves the entry prefab's own picture in place.
    if (face) button->portrait = face->sprite;
    if (auto* image = entry->GetComponent<Image>(); image && face) image->sprite = face->sprite;
    if (const Text* name = TextAt(*card, "Frame/Name")) SetEntryLabel(*entry, name->text);
    Fill(*button, sheet, page, pageText, pageStats, pagePicture);
    // Both lists grow together, so the same index in entries_ and shown_ means the same kind.
    entries_.push_back(button);
    shown_.push_back(kind);
  }
}

// All checks come before the first write to out, so a false return leaves it untouched and error
// filled.
bool TowerBook::PageOf(const std::string& kind, BookPage& out, std::string& error) const {
  const std::string cardName = "cards/" + kind;
  Object* card = Need(cardName, error);
  if (!card) return false;
  const TowerDefault* star[3] = {};
  for (int s = 0; s < 3; ++s) {
    const std::string name = "towers/" + kind + "_" + std::to_string(s + 1);
    Object* piece = Need(name, error);
    if (!piece) return false;
    star[s] = piece->GetComponent<TowerDefault>();
    if (!star[s]) {
      error = name + ": no TowerDefault component; the tower book shows each star's numbers from it";
      return false;
    }
  }
  // The words come from the one-star piece alone; the two- and three-star pieces add only their
  // rows of numbers.
  const TowerDefault* d = star[0];
  const std::string first = "towers/" + kind + "_1";
  if (d->skilleffect.empty()) {
    error = first + ": TowerDefault.skilleffect is empty; the tower book shows the kind's skill";
    return false;
  }
  const ShopCard* sale = card->GetComponent<ShopCard>();
  if (!sale) {
    error = cardName + ": no shop card component; the tower book shows the kind's price";
    return false;
  }
  const Text* name = TextAt(*card, "Frame/Name");
  out.text = name ? name->text : d->towername;
  const int cost = sale->towerCost;
  // The cost serves as both tier and price: a cost of 3 reads "3阶  3金".
  out.text += "\n" + std::to_string(cost) + "阶  " + std::to_string(cost) + "金";
  out.text += "\n羁绊：";
  bool gun = false;
  for (size_t i = 0; i < d->bondname.size(); ++i) {
    // A bond without a label in the bond list, or with no list set, is shown by its raw id instead
    // of failing the page.
    const Text* bond = bondsPrefab ? TextAt(*bondsPrefab, d->bondname[i] + "/Label") : nullptr;
    if (i) out.text += "、";
    out.text += bond ? bond->text : d->bondname[i];
    // One gun bond anywhere in the list is enough; later bonds cannot reset it.
    gun = gun || d->bondname[i] == bonds::Gun;
  }
  out.text += "\n技能：" + d->skilleffect;
  // A gun's count is its magazine; every other kind fills its energy toward the skill.
  const char* charge = gun ? "弹匣 " : "能量 ";
  out.stats.clear();
  for (int s = 0; s < 3; ++s) {
    const TowerDefault& t = *star[s];
    if (s) out.stats += "\n";
    out.stats += std::to_string(s + 1) + "星  伤害 " + Num(t.basicdamage) + "   法术 " + Num(t.basicmagic) + "   攻速 " +
                 Num(t.BasicattackSpeed) + "   射程 " + Num(t.attackRange) + "   " + charge + std::to_string(t.MAXCD);
  }
  return true;
}

void EnemyBook::Start() {
  if (!entryPrefab || !entryParent) return;
  for (const std::string& kind : kinds) {
    const std::string name = "enemies/" + kind;
    BookPage sheet;
    std::string error;
    Object* enemy = Need(name, error);
    // A missing template stops the test before PageOf dereferences it; either way error holds the
    // reason.
    if (!enemy || !PageOf(*enemy, name, sheet, error)) {
      Report(problems_, error);
      continue;
    }
    const EnemyIntro* intro = enemy->GetComponent<EnemyIntro>();
    Object* entry = PlaceEntry(*entryPrefab, entryParent.get(), int(entries_.size()), columns, firstCell, cellStep);
    entry->name = "Enemy_" + kind;
    auto* button = entry->GetComponent<EnemyBookEntry>();
    if (!button) continue;
    // PageOf refuses an enemy without EnemyIntro, so intro cannot be null here.
    button->portrait = intro->portrait;
    if (auto* image = entry->GetComponent<Image>()) image->sprite = intro->portrait;
    SetEntryLabel(*entry, intro->enemyname);
    Fill(*button, sheet, page, pageText, pageStats, pagePicture);
    entries_.push_back(button);
    shown_.push_back(kind);
  }
}

bool EnemyBook::PageOf(const Object& enemy, const std::string& name, BookPage& out, std::string& error) {
  const EnemyDefault* d = enemy.GetComponent<EnemyDefault>();
  const Enemy* e = enemy.GetComponent<Enemy>();
  const EnemyIntro* intro = enemy.GetComponent<EnemyIntro>();
  // Sets the message and returns false, so each check below can end the method in one statement.
  auto lacks = [&](const std::string& what) {
    error = name + ": " + what;
    return false;
  };
  if (!d || !e) return lacks("no EnemyDefault and Enemy components; the encyclopaedia shows the kind's numbers from them");
  if (!intro) return lacks("no EnemyIntro component; the encyclopaedia needs the kind's name and texts");
  if (intro->enemyname.empty()) return lacks("EnemyIntro.enemyname is empty; the encyclopaedia shows the kind's name");
  if (intro->portrait.name.empty()) return lacks("EnemyIntro.portrait is empty; the encyclopaedia shows the kind's picture");
  // The two are empty together or filled together; the skill line below relies on this by testing
  // the name alone.
  if (intro->skillname.empty() != intro->skilleffect.empty())
    return lacks("EnemyIntro needs both skillname and skilleffect, or neither for a kind without a skill");
  if (e->isskillEnemy && intro->skillname.empty())
    return lacks("EnemyIntro.skillname is empty, but the kind casts a skill; the encyclopaedia names it");
  out.text = intro->enemyname;
  out.text += "\n技能：" + (intro->skillname.empty() ? std::string("无") : intro->skillname + "——" + intro->skilleffect);
  if (!intro->introduce.empty()) out.text += "\n" + intro->introduce;
  // Damage type 2 is labelled as magic, every other value as physical.
  out.stats = "生命 " + Num(d->BasicmaxHealth) + "    速度 " + Num(d->Speed) + "    护甲 " + Num(d->defance) + "    魔抗 " +
              Num(d->magicdefance) + "\n攻击 " + Num(d->damage) + (d->damageType == 2 ? "（法术）" : "（物理）") +
              "    赏金 " + std::to_string(e->dieMoney) + " 金";
  return true;
}

TD_FIELDS_OF(TowerBookButton, EnemyBookEntry)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(TowerBook, Behaviour)
  TD_FIELD(kinds) TD_FIELD(entryPrefab) TD_FIELD(entryParent) TD_FIELD(bondsPrefab) TD_FIELD(page)
  TD_FIELD(pageText) TD_FIELD(pageStats) TD_FIELD(pagePicture) TD_FIELD(columns) TD_FIELD(firstCell) TD_FIELD(cellStep)
TD_FIELDS_END

TD_FIELDS_OF(EnemyBook, Behaviour)
  TD_FIELD(kinds) TD_FIELD(entryPrefab) TD_FIELD(entryParent) TD_FIELD(page) TD_FIELD(pageText) TD_FIELD(pageStats)
  TD_FIELD(pagePicture) TD_FIELD(columns) TD_FIELD(firstCell) TD_FIELD(cellStep)
TD_FIELDS_END

}  // namespace td
