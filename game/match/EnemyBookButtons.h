#pragma once
// The enemy encyclopaedia: an entry button opens its page with the entry's text, a return button
// closes a page, and the book's return button swaps one panel for another. Each enemy kind carries
// its book texts (name, skill, a line about it) on its own template, beside its numbers.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td {

class EnemyBookButton : public Behaviour {
 public:
  std::string introduce;
  Ref<Text> propertyText;
  Ref<Object> panel;
  Ref<Button> button;

  void Start() override;
  void Show();

  TD_REFLECT(EnemyBookButton)
};

// The words the encyclopaedia shows for an enemy kind; the numbers come from the kind's records.
// It does nothing in a match.
class EnemyIntro : public Behaviour {
 public:
  std::string enemyname;    // the kind's name as the player sees it
  std::string skillname;    // empty for a kind without a skill
  std::string skilleffect;  // what the skill does
  std::string introduce;    // a line about the kind
  SpriteRef portrait;       // the book's picture of the kind

  TD_REFLECT(EnemyIntro)
};

// An entry of a book whose entries share one page: it also puts its kind's picture and numbers on it.
class EnemyBookEntry : public EnemyBookButton {
 public:
  SpriteRef portrait;
  Ref<Image> picture;   // the page's picture
  std::string stats;    // the kind's numbers
  Ref<Text> statsText;  // the page's label for them

  void Start() override;
  void ShowKind();

  TD_REFLECT(EnemyBookEntry)
};

class BookReurnButton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<Object> panel;

  void Start() override;
  void Return();

  TD_REFLECT(BookReurnButton)
};

class AllEnemyBookretrunButton : public Behaviour {
 public:
  Ref<Object> SetTurepanel;
  Ref<Object> SetFalsepanel;
  Ref<Button> button;

  void Start() override;
  void Return();

  TD_REFLECT(AllEnemyBookretrunButton)
};

}  // namespace td
