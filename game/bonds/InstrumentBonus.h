#pragma once
// Instrument bond: the player picks which of four stats the bond raises with a selector button
// that shows only while the bond is active.
#include <vector>

#include "game/bonds/BondBonus.h"
#include "game/match/SceneNames.h"

namespace td {

// The selector: damage, magic, attack speed or energy per attack.
class InstumentButton : public Behaviour {
 public:
  Ref<Bond> Instrument;
  Ref<Button> button;
  int Instrumentstatus = 0;  // 0 damage, 1 magic, 2 attack speed, 3 energy
  Ref<Image> image;
  std::vector<SpriteRef> newSprite;  // icon per status
  Vec3 startposition;

  void Start() override;
  void Update() override;
  void InstrumentStatusChange();

  TD_REFLECT(InstumentButton)
};

class InstrumentBonus : public BondBonus {
 public:
  Ref<Bond> Instrument;
  float BondSpeedAdd = 0;
  float BondDamageAdd = 0;
  float BondMagicAdd = 0;
  int BondCDAdd = 0;
  Ref<InstumentButton> instumentButton;

  void Start() override;

  TD_REFLECT(InstrumentBonus)

 protected:
  const char* BondObjectName() const override { return bonds::Instrument; }
  Ref<Bond>& BondField() override { return Instrument; }
  void ApplyLevel(int level) override;
};

}  // namespace td
