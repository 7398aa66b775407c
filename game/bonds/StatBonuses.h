#pragma once
// The bond bonuses that are plain numbers: each turns its bond's level into values of its own
// and copies them into its tower's stats record every half second.
#include "game/bonds/BondBonus.h"
#include "game/match/SceneNames.h"

namespace td {

// The three hooks every bonus answers: which bond entry it follows and where it keeps it.
#define TD_BOND_HOOKS(bondName, bondField)                              \
 protected:                                                             \
  const char* BondObjectName() const override { return bondName; }      \
  Ref<Bond>& BondField() override { return bondField; }                 \
  void ApplyLevel(int level) override;

// Fighters of the tower hit harder or hold longer.
class SummonBonus : public BondBonus {
 public:
  Ref<Bond> Summon;
  float SummonRateAdd = 0;
  TD_REFLECT(SummonBonus)
  TD_BOND_HOOKS(bonds::Summon, Summon)
};

// Part of the enemy's defence is ignored, and crits come more often.
class BigkillBonus : public BondBonus {
 public:
  Ref<Bond> Speed;
  float IgnoreRate = 0;
  float CritRate = 0;
  TD_REFLECT(BigkillBonus)
  TD_BOND_HOOKS(bonds::Bigkiller, Speed)
};

// Every third shot of a wave is multiplied; 1 leaves it plain.
class ShootBonus : public BondBonus {
 public:
  Ref<Bond> Speed;
  float BondDamageAdd = 1;
  TD_REFLECT(ShootBonus)
  TD_BOND_HOOKS(bonds::Shoot, Speed)
};

// Longer stuns and stronger knock-backs.
class ControllerBonus : public BondBonus {
 public:
  Ref<Bond> Speed;
  float BondTimeAdd = 0;
  float BondForceAdd = 0;
  float BondRateAdd = 0;
  TD_REFLECT(ControllerBonus)
  TD_BOND_HOOKS(bonds::Controller, Speed)
};

// Skill damage per enemy in range; the tower reads BonddamageAdd itself when it counts them.
class TimerBonus : public BondBonus {
 public:
  Ref<Bond> Speed;
  float BonddamageAdd = 0;
  std::optional<float> SkillDamagePerEnemy() const override { return BonddamageAdd; }
  TD_REFLECT(TimerBonus)
  TD_BOND_HOOKS(bonds::Timer, Speed)
};

// Flat magic.
class MagicBonus : public BondBonus {
 public:
  Ref<Bond> Magic;
  float BondSpeedAdd = 0;  // configured, not used
  TD_REFLECT(MagicBonus)
  TD_BOND_HOOKS(bonds::Magic, Magic)
};

// Hits grow with the number of enemies on the field.
class MassacreBonus : public BondBonus {
 public:
  Ref<Bond> Massacre;
  int i = 0;               // enemies on the field at the last pass
  float BondSpeedAdd = 0;  // configured, not used
  TD_REFLECT(MassacreBonus)
  TD_BOND_HOOKS(bonds::Massacre, Massacre)
};

// Attack speed that grows with every attack of a wave, up to the 49th.
class SpeedBonus : public BondBonus {
 public:
  Ref<Bond> Speed;
  float BondSpeedAdd = 0;  // percent per attack at the current level
  TD_REFLECT(SpeedBonus)
  TD_BOND_HOOKS(bonds::SpeedMaster, Speed)
};

// Damage, magic and attack speed for the planets.
class SolorSystemBonus : public BondBonus {
 public:
  Ref<Bond> solorSystem;
  float BondDamageAdd = 0;
  float BondMagicAdd = 0;
  float BondSpeedAdd = 0;  // attack speed percent
  TD_REFLECT(SolorSystemBonus)
  TD_BOND_HOOKS(bonds::SolorSystem, solorSystem)
};

// Bigger magazines, faster reloads and harder shots; writes straight into the tower.
class GunBonus : public BondBonus {
 public:
  Ref<Bond> Gun;
  bool MakesGun() const override { return true; }
  TD_REFLECT(GunBonus)
  TD_BOND_HOOKS(bonds::Gun, Gun)
};

}  // namespace td
