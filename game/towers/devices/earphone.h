#pragma once
// Earphone: homing bullets that strike through the Bigkiller bond's share of the enemy's
// defence, always as physical damage. Its skill bullet carries the normal damage and adds a
// second hit of the physical skill damage that no defence reduces.
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class EarphoneTower : public StandardTower {
 public:
  Ref<TowerDefault> towerDefault;  // the tower's stats record, as the Earphone calls it

  void Start() override;
  // A bullet of the crit-rolled attack damage; one attack.
  void Attack() override;
  // The skill bullet: the attack damage (crit only when skills may), plus its second hit.
  void Skill() override;

  TD_REFLECT(EarphoneTower)
};

class EarphoneProjectile : public StandardProjectile {
 public:
  bool isSkill = false;  // written by the tower: true for the skill bullet

  // The applier keeps the tower link the template gives it.
  void Awake() override;
  // Both hits go through the ignore-defence intake with the tower's Bigkiller share.
  void Hit(Object& enemy) override;

  TD_REFLECT(EarphoneProjectile)
};

}  // namespace td
