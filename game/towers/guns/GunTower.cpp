/*
 * Runs guns from a magazine: Default->CD holds the rounds left and counts down, and at zero a
 * reload starts. Update picks a target and starts AttackRoutine, which repeats FireStep while
 * KeepsFiring holds. The reload runs as a routine of its own beside the firing one, and
 * isReloading keeps the two apart. OneByOneGun changes the steps so that its last round is the
 * skill and rounds return singly. GunProjectile scales its flight by the match's game speed.
 */
#include "game/towers/guns/GunTower.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "engine/physics/physics.h"
#include "game/match/GameData.h"
#include "game/match/SceneNames.h"

namespace td {

// ---- the gun tower ---------------------------------------------------------------------------

void GunTower::Start() {
  // Must come first: the stats record is taken there, and LoadMagazine does nothing without it.
  StandardTower::Start();
  LoadMagazine();
}

void GunTower::LoadMagazine() {
  if (Default) Default->CD = Default->GunMAXCD;
}

void GunTower::Update() {
  if (Suspended()) return;
  // A target that has started dying changes its tag and is worth no further rounds.
  if (!TargetInRange() || target->tag() != tags::Enemy) ChooseTarget();
  // While a reload runs the routine would end on its first test: no need to start it.
  if (target && !isAttacking && !isReloading) StartRoutine(AttackRoutine());
  AfterFrameStep();
}

void GunTower::OnDisable() {
  // A routine cut off by disabling never reaches its own last line, and with the flag left set
  // Update would start no new one.
  isAttacking = false;
  if (isReloading) {
    isReloading = false;
    reloadCut_ = true;
  }
}

void GunTower::OnEnable() {
  // A magazine left empty by a cut reload would never be refilled: reload it again.
  if (!reloadCut_) return;
  // The plain reload waits its full time again, while OneByOneGun keeps the rounds already in and
  // goes on from there.
  reloadCut_ = false;
  StartRoutine(Reloading());
}

bool GunTower::KeepsFiring() const {
  if (!Default || isReloading || !TargetInRange()) return false;
  return !(Default->gameData && Default->gameData->isclock) && !Default->beBan;
}

Routine GunTower::AttackRoutine() {
  isAttacking = true;
  while (KeepsFiring()) {
    ChooseTarget();
    FaceTarget();
    co_await FireStep();
  }
  isAttacking = false;
}

Routine GunTower::FireStep() {
  if (Default->CD > 0) {
    MagazineShot();
    Default->CD -= 1;
    if (Default->CD <= 0) StartRoutine(Reloading());
  }
  // Also after the round that emptied the magazine.
  co_await Cadence(1);
}

// The time for one wait of a reload, shorter as attackCDAdd grows: a Reloadingtime of 2 lasts 2 s
// at 10 and 1 s at 20.
double GunTower::ReloadSeconds() const {
  if (!Default || Default->attackCDAdd <= 0) return 0;
  return Reloadingtime / static_cast<float>(Default->attackCDAdd) * 10;
}

// Uses the basic reload speed, not the current one, so the estimate in SustainedRate leaves out
// changes made during play.
double GunTower::RefillSeconds(const TowerDefault& d) const {
  return d.BasicattackCDAdd > 0 ? Reloadingtime * 10.0 / d.BasicattackCDAdd : 0;
}

double GunTower::SustainedRate() const {
  // Before its first frame the gun has not taken its record yet.
  const TowerDefault* d = Default ? Default.get() : GetComponent<TowerDefault>();
  if (!d || d->BasicattackSpeed <= 0 || d->MAXCD <= 0) return 0;
  const double interval = 1.0 / d->BasicattackSpeed;
  // The reload starts with the last round; the next magazine begins when both it and the last
  // round's interval are over.
  const double cycle = (d->MAXCD - 1) * interval + std::max(RefillSeconds(*d), interval);
  return d->MAXCD / cycle;
}

Routine GunTower::Reloading() {
  isReloading = true;
  PlayAtTower(ReloadingSound);
  OnReloadStart();
  // ReloadSeconds gives 0 for a speed of zero or less, so without this wait the magazine would be
  // full at once.
  if (ReloadSpeedMissing()) co_await Until([this] { return !ReloadSpeedMissing(); });
  // Worked out once, so a change of speed during the wait counts from the next reload.
  co_await Wait(ReloadSeconds());
  if (Default) Default->CD = Default->GunMAXCD;
  isReloading = false;
}

// Returns null without a template, and may do so after Launch too, so callers test the result
// before arming it.
StandardProjectile* GunTower::FireBullet(const Ref<Object>& tmpl, bool withSound) {
  if (!tmpl) return nullptr;
  if (withSound) PlayAtTower(hitSound);
  StandardProjectile* p = nullptr;
  Launch(tmpl, &p);
  return p;
}

float GunTower::WithGunBond(float d) const { return Default ? d + d * Default->GunDamageAdd : d; }

// Every third attack, at counts 2, 5, 8 and so on, is multiplied by ShootBondDamageAdd itself, so
// 1.5 turns 50 into 75. WithGunBond adds a share instead: 0.2 turns 50 into 60.
float GunTower::WithShootBond(float d) const {
  if (Default && Default->AttackCount % 3 == 2) return d * Default->ShootBondDamageAdd;
  return d;
}

CritResult GunTower::RollIf(bool canCrit, float base) const {
  if (canCrit && Default) return RollCrit(*Default, base);
  return {base, false};
}

// Default must be set, as the crit is rolled from it before the bullet is tested.
void GunTower::ArmPlainRound(StandardProjectile* p) const {
  const CritResult r = RollCrit(*Default, Default->damage);
  if (!p) return;
  p->damageType = Default->damageType;
  p->damage = WithGunBond(r.value);
  p->iscrit = r.crit;
}

void GunTower::PlayAtTower(const SoundRef& clip) {
  if (clip) engine().audio().PlayClipAtPoint(clip, object().position());
}

void GunTower::ValidateData(std::vector<DataProblem>& problems) const {
  StandardTower::ValidateData(problems);
  if (!attached()) return;
  if (const auto* d = GetComponent<TowerDefault>(); d && d->BasicattackCDAdd <= 0)
    problems.push_back({"Reloadingtime", "expected the tower's BasicattackCDAdd (its reload speed) above 0, got " +
                                             std::to_string(d->BasicattackCDAdd) +
                                             ": a reload lasts Reloadingtime * 10 / attackCDAdd seconds"});
}

// ---- one round at a time ---------------------------------------------------------------------

void OneByOneGun::LoadMagazine() {
  // The same limit Reloading fills up to, so the first magazine equals the later ones.
  if (Default) Default->CD = Default->MAXCD;
}

void OneByOneGun::LastRoundIsSkill() {
  if (Default->CD > 1) {
    Attack();
    Default->CD -= 1;
  } else {
    // Counted before the shot, so rounds the skill puts back are kept; the test below then starts
    // no reload. From 3 rounds the order is Attack, Attack, Skill.
    Default->CD -= 1;
    Skill();
    if (Default->CD <= 0) StartRoutine(Reloading());
  }
}

// The base time is for a single round here: 0.5 s each makes 3 s for a magazine of 6.
double OneByOneGun::RefillSeconds(const TowerDefault& d) const { return GunTower::RefillSeconds(d) * d.MAXCD; }

Routine OneByOneGun::FireStep() {
  LastRoundIsSkill();
  co_await Cadence(1);
}

Routine OneByOneGun::Reloading() {
  isReloading = true;
  if (!SoundsEveryRound()) PlayAtTower(ReloadingSound);
  // Only both together hold the reload; a stopped clock or a ban alone lets it run on.
  auto clockAndBan = [this] { return Default && Default->gameData && Default->gameData->isclock && Default->beBan; };
  // isReloading stays set until the last round is in, so a partly filled gun does not fire. Speed
  // is read anew for each round.
  while (Default && Default->CD < Default->MAXCD) {
    if (clockAndBan()) co_await While(clockAndBan);
    if (ReloadSpeedMissing()) co_await Until([this] { return !ReloadSpeedMissing(); });
    co_await Wait(ReloadSeconds());
    if (!Default) break;
    if (SoundsEveryRound()) {
      // A kill of the Deagle's skill shot may have filled the magazine meanwhile.
      if (Default->CD < Default->MAXCD) Default->CD += 1;
      PlayAtTower(ReloadingSound);
    } else {
      Default->CD += 1;
    }
  }
  isReloading = false;
}

// ---- the bullet ------------------------------------------------------------------------------

void GunProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
  gameData_ = engine().assets().Get<GameData>(names::GameData);
}

// A missing match record or a speed below 1 counts as 1, so FlightSpeed never divides by zero. At
// game speed 2, a bullet speed of 20 becomes 10.
int GunProjectile::GameSpeed() const { return gameData_ && gameData_->gamespeed > 1 ? gameData_->gamespeed : 1; }

float GunProjectile::FlightSpeed() const { return speed / static_cast<float>(GameSpeed()); }

// reloadCut_ and gameData_ stay out of these lists: one is set when a reload is cut, the other is
// looked up in Awake.
TD_FIELDS_OF(GunTower, StandardTower)
  TD_INHERIT TD_FIELD(isReloading) TD_FIELD(Reloadingtime) TD_FIELD(hitSound) TD_FIELD(ReloadingSound)
TD_FIELDS_END

TD_FIELDS_OF(OneByOneGun, GunTower)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(GunProjectile, StandardProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(hitSound) TD_FIELD(isSkill) TD_FIELD(iscrit) TD_FIELD(critEffect)
  TD_FIELD(towerDefault) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
