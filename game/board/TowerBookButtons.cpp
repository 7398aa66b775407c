#include "game/board/TowerBookButtons.h"

#include "engine/core/reflect_define.h"
#include "engine/data/templates.h"
#include "game/board/ShopCard.h"
#include "game/match/MatchUi.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

namespace {

const Text* TextAt(const Object& root, std::string_view path) {
  const Object* o = root.FindChild(path);
  return o ? o->GetComponent<Text>() : nullptr;
}

}  // namespace

void TowerBookButton::Start() { TakeOwnButton(button, *this, &TowerBookButton::ShowKind); }

void TowerBookButton::ShowKind() {
  Show();
  if (picture) picture->sprite = card;
}

void TowerBook::Start() {
  if (!entryPrefab || !entryParent) return;
  for (const std::string& kind : kinds) {
    std::string error;
    Object* card = engine().templates().Get("cards/" + kind, &error);
    Object* piece = engine().templates().Get("towers/" + kind + "_1", &error);
    // A kind whose data is not there yet has no page.
    if (!card || !piece || !piece->GetComponent<TowerDefault>()) continue;
    Object* entry = Instantiate(*entryPrefab, {}, 0, entryParent.get());
    // Placed by its anchors alone: made at the world origin, it would carry the parent's offset.
    entry->localPosition = {0, 0, 0};
    entry->name = "Tower_" + kind;
    auto* button = entry->GetComponent<TowerBookButton>();
    if (!button) continue;
    const int i = static_cast<int>(entries_.size());
    if (auto* rect = entry->GetComponent<RectTransform>())
      rect->anchoredPosition = {firstCell.x + cellStep.x * float(i % columns), firstCell.y + cellStep.y * float(i / columns)};
    const Object* frame = card->FindChild("Frame");
    const Image* face = frame ? frame->GetComponent<Image>() : nullptr;
    if (face) button->card = face->sprite;
    if (auto* image = entry->GetComponent<Image>(); image && face) image->sprite = face->sprite;
    const Text* name = TextAt(*card, "Frame/Name");
    if (Object* label = entry->FindChild("Label"))
      if (auto* t = label->GetComponent<Text>(); t && name) t->text = name->text;
    button->introduce = PageOf(*card, *piece);
    button->propertyText = pageText;
    button->panel = page;
    button->picture = pagePicture;
    entries_.push_back(button);
    shown_.push_back(kind);
  }
}

std::string TowerBook::PageOf(const Object& card, const Object& piece) const {
  const TowerDefault* d = piece.GetComponent<TowerDefault>();
  const ShopCard* sale = card.GetComponent<ShopCard>();
  const Text* name = TextAt(card, "Frame/Name");
  std::string out = name ? name->text : d->towername;
  const int cost = sale ? sale->towerCost : 0;
  out += "\n" + std::to_string(cost) + "阶  " + std::to_string(cost) + "金";
  out += "\n羁绊：";
  for (size_t i = 0; i < d->bondname.size(); ++i) {
    const Text* bond = bondsPrefab ? TextAt(*bondsPrefab, d->bondname[i] + "/Label") : nullptr;
    if (i) out += "、";
    out += bond ? bond->text : d->bondname[i];
  }
  out += "\n技能：" + d->skilleffect;
  return out;
}

TD_FIELDS_OF(TowerBookButton, EnemyBookButton)
  TD_INHERIT
  TD_FIELD(card) TD_FIELD(picture) TD_METHOD(ShowKind)
TD_FIELDS_END

TD_FIELDS_OF(TowerBook, Behaviour)
  TD_FIELD(kinds) TD_FIELD(entryPrefab) TD_FIELD(entryParent) TD_FIELD(bondsPrefab) TD_FIELD(page)
  TD_FIELD(pageText) TD_FIELD(pagePicture) TD_FIELD(columns) TD_FIELD(firstCell) TD_FIELD(cellStep)
TD_FIELDS_END

}  // namespace td
