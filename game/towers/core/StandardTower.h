#pragma once
// The attack cycle most towers share: a frame step that picks the enemy nearest to the end of the
// path, a routine that fires at `attackSpeed`, the energy cycle that trades a full bar for a skill,
// facing and the crit roll. A tower kind derives from StandardTower and overrides only what it
// does differently (usually Attack, Skill or the facing offset).
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class TowerDragHandler;
class SolorSystemBonus;

// Result of the crit roll on a base value.
struct CritResult {
  float value = 0;
  bool crit = false;
};

// The standard crit roll of a tower's record: up to 100 % crit chance it is a draw; above 100 %
// every hit crits and each point over 100 becomes a point of crit damage.
CritResult RollCrit(const TowerDefault& d, float base);

// The living enemy within `range` of `from` (2D, boundary included) with the least path left to
// walk; on equal distance the one the tag query returns first. Null when none is in range.
Object* NearestToEndEnemy(const Vec3& from, float range);

// The alpha of a tower whose full bar waits for the player's tap at game time `t`: from 0.5 at
// each whole second up to 1 at each half second and back, a triangle wave of one second.
float ReadyFlashAlpha(float t);

class StandardTower : public Behaviour {
 public:
  Ref<TowerDragHandler> _towerDrag;  // the piece's drag handler; taken at start, not used by the cycle
  Ref<TowerDefault> Default;
  Ref<SolorSystemBonus> bonus;  // the piece's SolorSystem bond bonus, when it carries one; not used by the cycle
  int enemyLayer = 0;
  Prefab<StandardProjectile> ProjPrefab;  // the normal shot: a projectile template
  Ref<Object> SkillProj;
  Ref<Object> target;
  bool isAttacking = false;

  // Takes Default, the drag handler and the SolorSystem bonus from the same object.
  void Start() override;
  // The standard frame step: nothing while suspended; look for a target when there is none or
  // it left the range; start the attack routine when idle with a target.
  void Update() override;

  // Aims at NearestToEndEnemy within attackRange; empties `target` when none.
  virtual void FindNearestToEndTarget();
  // The energy cycle: while KeepsAttacking, Aim, take one EnergyStep and wait an attack interval.
  virtual Routine AttackRoutine();
  // The attack loop goes on: a target in range, no clock stop, no ban.
  virtual bool KeepsAttacking() const;
  // Before every step: a fresh target choice, then the facing.
  virtual void Aim();
  // One step of the energy cycle: attack and gain energy until the bar is full, then spend it on a
  // skill.
  virtual void EnergyStep();
  // The step of kinds that shoot every time: the bar is read before the shot; a bar that was not
  // full gains energy, a full one calls FullBar.
  void AttackThenCharge();
  virtual void FullBar() {}
  // A normal shot from ProjPrefab with Default's damage type and the crit roll; counts one attack.
  virtual void Attack();
  // The standard skill shot: PsySkilldamage as physical damage from SkillProj.
  virtual void Skill();
  // Turns the tower toward its target at once.
  virtual void FaceTarget();
  // Degrees added to the target's angle: towers drawn pointing up use -90, pointing right 0.
  virtual float FacingOffset() const { return -90.f; }
  // Shots of the attack damage per second kept up at the record's base values: what a player weighs
  // a piece by. Kinds whose attack is not one shot an interval say theirs.
  virtual double SustainedRate() const;

  // On the bench, in the clock stop or banned: the frame step does nothing.
  bool Suspended() const;
  // The target exists and lies within attackRange (2D, boundary included).
  bool TargetInRange() const;
  float DistanceTo(const Object& o) const { return Distance2D(object().position(), o.position()); }

  // Creates a projectile from `tmpl` at the tower with its rotation and links it to this tower and
  // its target. Returns the created object (null without a template); `projectile` gets its
  // projectile behaviour when it has one.
  Object* Launch(const Ref<Object>& tmpl, StandardProjectile** projectile = nullptr);
  // A launched shot with its damage type and the crit roll on `base` applied (or not).
  StandardProjectile* FireShot(const Ref<Object>& tmpl, float base, int damageType, bool canCrit);
  // The standard skill shot of `value` (crit-rolled when CanSkillCrit); not counted as an attack.
  StandardProjectile* SkillShot(float value, int damageType);
  // The wait of `share` attack intervals; while the rate is zero or less (an endless wait, or a
  // shot every frame) it holds until the rate is positive again.
  WaitAwaiter Cadence(double share) const;

  // A skill template that is a tower or an enemy would have the tower fire pieces or enemies.
  void ValidateData(std::vector<DataProblem>& problems) const override;

  TD_REFLECT(StandardTower)
};

}  // namespace td
