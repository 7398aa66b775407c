#pragma once
// The two books of the stage choice. The tower book has one entry per tower kind, the enemy book
// one per enemy kind, laid out in a grid. Each entry shows the kind's picture and name; a tap opens
// the book's page with the kind's words and numbers, read from the kind's own templates when the
// book opens, so a change to a kind's data shows in the book as it is.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/EnemyBookButtons.h"

namespace td {

// An entry of the tower book: the enemy book's entry, its picture the kind's card.
class TowerBookButton : public EnemyBookEntry {
 public:
  TD_REFLECT(TowerBookButton)
};

// What a book's page shows for one kind: words beside the picture, numbers below it.
struct BookPage {
  std::string text;
  std::string stats;
};

class TowerBook : public Behaviour {
 public:
  std::vector<std::string> kinds;  // kind ids in book order: "cards/<id>" and "towers/<id>_1.._3"
  Ref<Object> entryPrefab;         // one entry: picture, button, TowerBookButton, "Label" child
  Ref<Object> entryParent;
  Ref<Object> bondsPrefab;         // the bond list: its "<bond>/Label" texts name the bonds
  Ref<Object> page;
  Ref<Text> pageText;
  Ref<Text> pageStats;             // each star's numbers (on pageText when empty)
  Ref<Image> pagePicture;
  int columns = 8;
  Vec2 firstCell{-700, 260};
  Vec2 cellStep{200, -190};

  // Fills the grid once. A kind whose templates lack what its page needs is left out, with a
  // message naming the template (problems(), and the error stream).
  void Start() override;
  // The page of one kind from its card and its one-, two- and three-star pieces; false with
  // `error` naming the template that lacks something.
  bool PageOf(const std::string& kind, BookPage& out, std::string& error) const;
  // The entries made, in book order.
  const std::vector<TowerBookButton*>& entries() const { return entries_; }
  // The kind ids that have an entry, in book order.
  const std::vector<std::string>& shownKinds() const { return shown_; }
  const std::vector<std::string>& problems() const { return problems_; }

  TD_REFLECT(TowerBook)

 private:
  std::vector<TowerBookButton*> entries_;
  std::vector<std::string> shown_;
  std::vector<std::string> problems_;
};

class EnemyBook : public Behaviour {
 public:
  std::vector<std::string> kinds;  // enemy ids in book order: the templates "enemies/<id>"
  Ref<Object> entryPrefab;         // one entry: picture, button, EnemyBookEntry, "Label" child
  Ref<Object> entryParent;
  Ref<Object> page;
  Ref<Text> pageText;
  Ref<Text> pageStats;             // the kind's numbers (on pageText when empty)
  Ref<Image> pagePicture;
  int columns = 6;
  Vec2 firstCell{-575, 255};
  Vec2 cellStep{230, -235};

  // Fills the grid once; kinds whose template lacks something are left out with a message.
  void Start() override;
  // The page of one enemy template (`name` is its template name, for the message); false with
  // `error` naming the template and what it lacks.
  static bool PageOf(const Object& enemy, const std::string& name, BookPage& out, std::string& error);
  const std::vector<EnemyBookEntry*>& entries() const { return entries_; }
  const std::vector<std::string>& shownKinds() const { return shown_; }
  const std::vector<std::string>& problems() const { return problems_; }

  TD_REFLECT(EnemyBook)

 private:
  std::vector<EnemyBookEntry*> entries_;
  std::vector<std::string> shown_;
  std::vector<std::string> problems_;
};

}  // namespace td
