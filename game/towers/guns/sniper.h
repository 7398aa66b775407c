#pragma once
// Sniper: reloaded one round at a time, it aims at the healthiest enemy in its long range. Its
// rounds carry the Sniper bond's distance bonus, ignore the Bigkiller share of the defence and
// finish off an enemy left at or below killRate of its health; after the magazine comes an extra
// skill round of true damage plus a share of the enemy's maximum health.
#include "game/towers/guns/GunTower.h"

namespace td {

class SniperBonus;

class SniperTower : public OneByOneGun {
 public:
  float killRate = 0;       // execution threshold, a fraction of maximum health
  float adddamagerate = 0;  // the skill round's share of the enemy's maximum health
  Ref<SniperBonus> Sniper;  // told the current target every frame

  void Start() override;
  void ChooseTarget() override { FindHealthenemy(); }
  // The enemy in range with the most health (more than 0); the first found on a tie.
  void FindHealthenemy();
  // A round per interval while the magazine lasts; then the skill round, and the reload one
  // interval after it.
  Routine FireStep() override;
  // A round with the standard crit roll, the Sniper and Gun bonds; one attack.
  void Attack() override;
  // The skill round: physical skill damage (crit only when skills may), the Sniper and Gun bonds.
  void Skill() override;

  TD_REFLECT(SniperTower)

 protected:
  bool SoundsEveryRound() const override { return false; }
  void AfterFrameStep() override;

 private:
  // The round's execution threshold and skill share, from the tower.
  void Arm(StandardProjectile* p, bool withSkillShare) const;
};

class SniperProjectile : public GunProjectile {
 public:
  float killRate = 0;
  float adddamagerate = 0;

  void Hit(Object& enemy) override;

  TD_REFLECT(SniperProjectile)
};

}  // namespace td
