#pragma once
// What the seven guns share. A gun fires from a magazine instead of charging energy: its record's
// CD counts the rounds left, every shot takes one off, and an empty magazine starts a reload
// during which the gun is silent. The frame step, the per-shot target choice, the facing (gun art
// points right), the firing sound and the damage of the Gun and Shoot bonds are written here
// once; the kinds say what a shot is. Two reloads exist: the whole magazine at once (Rifle,
// grenade, MaGun, MagicGun) and one round at a time (Deagle, Shotgun, Sniper).
#include <vector>

#include "engine/core/engine.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class GameData;

class GunTower : public StandardTower {
 public:
  bool isReloading = false;
  float Reloadingtime = 1;  // seconds at a reload speed (attackCDAdd) of 10
  SoundRef hitSound;        // the firing sound, at the tower for every shot
  SoundRef ReloadingSound;

  // Takes its links, then loads the magazine.
  void Start() override;
  // Nothing while suspended; a fresh target when there is none, it left the range or it stopped
  // being a living enemy; the attack routine when idle with a target.
  void Update() override;
  // Being switched off ends both routines; their flags must not keep the gun silent afterwards.
  void OnDisable() override;
  void OnEnable() override;
  float FacingOffset() const override { return 0.f; }

  // Shot after shot until the target is gone, out of range, a reload runs, the clock stops or an
  // enemy bans the gun; every shot chooses afresh and faces its target.
  Routine AttackRoutine() override;
  // The target choice of the frame step and of every shot.
  virtual void ChooseTarget() { FindNearestToEndTarget(); }
  // One pass of the attack routine after the target choice, its waits included. The magazine
  // guns fire while rounds are left and start the reload on the shot that empties it.
  virtual Routine FireStep();
  // What one round of the magazine fire step fires (the kind's firing operation).
  virtual void MagazineShot() {}
  // Refills the whole magazine (to GunMAXCD) after Reloadingtime * 10 / attackCDAdd seconds.
  virtual Routine Reloading();
  // The magazine at start: full, with the Gun bond's extra rounds.
  virtual void LoadMagazine();
  // Work of the kind at the start of a reload, before its wait.
  virtual void OnReloadStart() {}
  // Seconds an empty magazine of `d` takes to refill at its base reload speed.
  virtual double RefillSeconds(const TowerDefault& d) const;

  // Plays the firing sound and creates a bullet from `tmpl` at the tower, linked to the tower and
  // its target. Null when the template is missing or carries no projectile.
  StandardProjectile* FireBullet(const Ref<Object>& tmpl, bool withSound = true);
  // The Gun bond's share: d + d * GunDamageAdd.
  float WithGunBond(float d) const;
  // The Shoot bond on the 3rd, 6th, 9th ... shot of a wave (read before the shot is counted).
  float WithShootBond(float d) const;
  // A crit roll when `canCrit`, else the plain value without a crit.
  CritResult RollIf(bool canCrit, float base) const;
  // A plain round (`p` may be missing; the roll is made all the same): the standard crit roll on
  // the attack damage, then the Gun bond, with the tower's damage type.
  void ArmPlainRound(StandardProjectile* p) const;
  void PlayAtTower(const SoundRef& clip);
  // Seconds of one reload step at the current reload speed.
  double ReloadSeconds() const;
  // Rounds per second over a magazine and its refill at the record's base values: what a player
  // weighs a gun by, since its cadence alone leaves out the silent reloads.
  double SustainedRate() const override;

  // A gun must have a positive reload speed: its reload divides by it.
  void ValidateData(std::vector<DataProblem>& problems) const override;

  TD_REFLECT(GunTower)

 protected:
  // The routine keeps firing: a reachable target, no reload, no clock stop, no ban.
  bool KeepsFiring() const;
  // Holds a reload while its speed is zero or less (bad data must not end it in one frame).
  bool ReloadSpeedMissing() const { return Default && Default->attackCDAdd <= 0; }
  // The frame step's own last word (the Sniper hands its target to its bond bonus).
  virtual void AfterFrameStep() {}

 private:
  bool reloadCut_ = false;  // a reload was ended by switching the gun off
};

// The guns that reload one round at a time up to MAXCD and fire the last round of the magazine
// as their skill shot.
class OneByOneGun : public GunTower {
 public:
  void LoadMagazine() override;
  double RefillSeconds(const TowerDefault& d) const override;
  // A normal shot while more than one round is left; the last round is the skill shot, after
  // which the reload starts.
  Routine FireStep() override;
  // One round per Reloadingtime * 10 / attackCDAdd seconds until CD reaches MAXCD; held while
  // the clock stop and a ban are on at the same time.
  Routine Reloading() override;

  TD_REFLECT(OneByOneGun)

 protected:
  // Plays the reload sound after every round (Deagle, Shotgun) or once per reload (Sniper).
  virtual bool SoundsEveryRound() const { return true; }
  // The firing decision of FireStep, without its wait.
  void LastRoundIsSkill();
};

// A gun's bullet: the standard projectile's fields with the skill flag of its template. It flies
// straight at its target at `speed` per real second whatever the game speed, and is gone without
// effect once the target is.
class GunProjectile : public StandardProjectile {
 public:
  bool isSkill = false;  // set on the skill templates

  // Also hands the status-effect applier the bullet's tower link as the template has it.
  void Awake() override;
  // Homes at `speed` per real second: per second of game time that is divided by the game speed.
  float FlightSpeed() const override;

  TD_REFLECT(GunProjectile)

 protected:
  int GameSpeed() const;

 private:
  Ref<GameData> gameData_;
};

}  // namespace td
