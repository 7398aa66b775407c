#pragma once
// The tower book beside the enemy encyclopaedia: one entry per tower kind whose shop card and
// one-star piece exist, laid out in a grid. Each entry shows the card's picture and name; a tap
// opens the kind's page with its card, price tier, bonds and skill text, read from the card and
// the piece themselves, so a kind appears in the book as soon as its data is there.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/EnemyBookButtons.h"

namespace td {

// An entry of the tower book: the enemy book's entry that also puts the kind's card on the page.
class TowerBookButton : public EnemyBookButton {
 public:
  SpriteRef card;
  Ref<Image> picture;  // the page's picture

  void Start() override;
  void ShowKind();

  TD_REFLECT(TowerBookButton)
};

class TowerBook : public Behaviour {
 public:
  std::vector<std::string> kinds;  // kind ids in book order: "cards/<id>" and "towers/<id>_1"
  Ref<Object> entryPrefab;         // one entry: picture, button, TowerBookButton, "Label" child
  Ref<Object> entryParent;
  Ref<Object> bondsPrefab;         // the bond list: its "<bond>/Label" texts name the bonds
  Ref<Object> page;
  Ref<Text> pageText;
  Ref<Image> pagePicture;
  int columns = 8;
  Vec2 firstCell{-700, 260};
  Vec2 cellStep{200, -190};

  // Fills the grid once; kinds without their card or piece are left out.
  void Start() override;
  // The page text of one kind: name, tier and price, bonds, skill.
  std::string PageOf(const Object& card, const Object& piece) const;
  // The entries made, in book order.
  const std::vector<TowerBookButton*>& entries() const { return entries_; }
  // The kind ids that have an entry, in book order.
  const std::vector<std::string>& shownKinds() const { return shown_; }

  TD_REFLECT(TowerBook)

 private:
  std::vector<TowerBookButton*> entries_;
  std::vector<std::string> shown_;
};

}  // namespace td
