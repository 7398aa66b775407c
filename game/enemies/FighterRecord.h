#pragma once
// A fighter as the enemies see it: a unit that holds them and that they strike, shoot and blast.
// The fighters' stats record (FighterDefault) is this class, so enemy code reaches it without
// knowing the fighters.
#include "engine/core/engine.h"
#include "game/presentation/UnitRecord.h"

namespace td {

class FighterRecord : public UnitRecord {
 public:
  // One hit by an enemy, a shot or a skill; returns the damage after the fighter's defence.
  virtual float TakeDamage(float damage, int damageType) = 0;

  TD_REFLECT(FighterRecord)
};

}  // namespace td
