/*
 * Lets a button choose which of four stats a bond raises, and turns that choice and the bond's
 * level into bonuses on a tower. The two classes share one number, Instrumentstatus: a press moves
 * it on, and ApplyLevel reads it whenever it next runs, so nothing is pushed to the tower at the
 * press itself.
 */
#include "game/bonds/InstrumentBonus.h"

#include "engine/core/reflect_define.h"
#include "game/bonds/BondLayout.h"
#include "game/match/SceneNames.h"

namespace td {

// ---- InstumentButton ----------------------------------------------------------------------

void InstumentButton::Start() {
  // Has to be recorded before Update first moves the object away, since Update restores this
  // position later.
  startposition = object().position();
  if (Bond* b = FindBond(*this, bonds::Instrument)) Instrument = b;
  if (!button) button = GetComponent<Button>();
  if (button) {
    Ref<InstumentButton> self = this;
    // The captured reference is tested on each press, so a press without a live component does
    // nothing.
    button->AddListener([self] {
      if (self) self->InstrumentStatusChange();
    });
  }
  if (!image) image = GetComponent<Image>();
}

// Checked every frame, so the button returns on the first update after the level rises above 0. A
// missing bond counts as inactive.
void InstumentButton::Update() {
  // Out of sight while the bond is inactive.
  if (!Instrument || Instrument->level <= 0) PlaceAtWorldPoint(object(), {100, 100, 100});
  else object().SetPosition(startposition);
}

void InstumentButton::InstrumentStatusChange() {
  // Cycles 0, 1, 2, 3 and back to 0; while the bond is inactive the choice stays as it was.
  if (Instrument && Instrument->level > 0) Instrumentstatus = Instrumentstatus < 3 ? Instrumentstatus + 1 : 0;
  if (image && Instrumentstatus >= 0 && Instrumentstatus < static_cast<int>(newSprite.size()))
    image->sprite = newSprite[static_cast<size_t>(Instrumentstatus)];
}

// ---- InstrumentBonus ----------------------------------------------------------------------

void InstrumentBonus::Start() {
  if (auto* selector = engine().scene().FindObjectOfType<InstumentButton>()) instumentButton = selector;
  BondBonus::Start();
}

void InstrumentBonus::ApplyLevel(int level) {
  // Rows by selector status, columns by bond level.
  static const float kValues[4][4] = {
      {0, 12, 25, 40},  // damage
      {0, 20, 40, 65},  // magic
      {0, 10, 20, 32},  // attack speed percent
      {0, 2, 5, 8},     // energy per attack
  };
  // Without a selector in the stage the bond raises damage, the selector's first choice.
  int status = instumentButton ? instumentButton->Instrumentstatus : 0;
  // Status 2 at level 3 gives 32 attack speed and 0 for the other three, which clears what an
  // earlier choice had set. Outside the table the fields keep their last values, and those are
  // copied below.
  if (status >= 0 && status < 4 && level >= 0 && level < 4) {
    float v = kValues[status][level];
    BondDamageAdd = status == 0 ? v : 0;
    BondMagicAdd = status == 1 ? v : 0;
    BondSpeedAdd = status == 2 ? v : 0;
    BondCDAdd = status == 3 ? static_cast<int>(v) : 0;
  }
  towerDefault->InstrumentDamageAdd = BondDamageAdd;
  towerDefault->InstrumentMagicAdd = BondMagicAdd;
  towerDefault->InstrumentAttackSpeedAdd = BondSpeedAdd;
  towerDefault->InstrumentCdAdd = BondCDAdd;
}

TD_FIELDS_OF(InstumentButton, Behaviour)
  TD_FIELD(Instrument) TD_FIELD(button) TD_FIELD(Instrumentstatus) TD_FIELD(image)
  TD_FIELD(newSprite) TD_FIELD(startposition) TD_METHOD(InstrumentStatusChange)
TD_FIELDS_END

TD_FIELDS_OF(InstrumentBonus, BondBonus)
  TD_INHERIT TD_FIELD(Instrument) TD_FIELD(BondSpeedAdd) TD_FIELD(BondDamageAdd)
  TD_FIELD(BondMagicAdd) TD_FIELD(BondCDAdd) TD_FIELD(instumentButton)
TD_FIELDS_END

}  // namespace td
