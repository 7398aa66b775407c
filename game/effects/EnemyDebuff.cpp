/*
 * A timed effect changes its enemy on its first frame and reverses the change when its time runs
 * out, when a fresh effect of the same class replaces it, or when it is destroyed. The base class
 * handles the timing and each kind supplies Apply and Undo. The flag applied_ ties them together,
 * so each Apply is undone at most once.
 */
#include "game/effects/EnemyDebuff.h"

#include <typeinfo>

#include "engine/core/components.h"
#include "engine/core/reflect_define.h"

namespace td {

void EnemyDebuff::Start() {
  if (!enemyDefault) enemyDefault = GetComponent<EnemyDefault>();
  // The end time is fixed here, so a duration set after attaching counts only if it is set before
  // this first frame.
  debuffEndTime = Time::time() + duration;
  Apply();
  applied_ = true;
}

void EnemyDebuff::Update() {
  if (Time::time() >= debuffEndTime) Remove();
}

void EnemyDebuff::OnDestroy() {
  // An effect destroyed before its Start has changed nothing, so there is nothing to undo.
  if (applied_) Undo();
  applied_ = false;
}

void EnemyDebuff::Remove() {
  if (applied_) Undo();
  // Cleared before the destroy, so that OnDestroy does not undo a second time.
  applied_ = false;
  Destroy(this);
}

EnemyDebuff* EnemyDebuff::AttachFreshTo(Object& target) const {
  if (target.isTemplate()) return nullptr;
  // The same kind exactly: its class, not a base of it.
  const ClassInfo& kind = classInfo();
  // Removing the old effect undoes it at once, so the same kind never stacks and the fresh one
  // starts from the restored stat.
  for (const auto& b : target.behaviours())
    if (&b->classInfo() == &kind && !b->pendingDestroy()) static_cast<EnemyDebuff*>(b.get())->Remove();
  std::unique_ptr<Behaviour> fresh = ComponentRegistry::Get().CreateLike(*this);
  if (!fresh) return nullptr;
  return dynamic_cast<EnemyDebuff*>(target.AddComponent(std::move(fresh)));
}

// ---- the five kinds ----------------------------------------------------------------------

void dizzyDebuff::Apply() {
  if (enemyDefault) enemyDefault->isdizzy = true;
}
void dizzyDebuff::Undo() {
  if (enemyDefault) enemyDefault->isdizzy = false;
}

namespace {
// Scales a stat by `keep`; the undo divides it back, or restores what was taken when `keep` is
// 0 (a full break), where dividing would ruin the stat.
void ScaleStat(float& stat, float keep, float& taken) {
  taken = stat - stat * keep;
  stat *= keep;
}
void UnscaleStat(float& stat, float keep, float taken) {
  // Dividing keeps overlapping changes right. A stat of 10 halved here is 5; if something else
  // halves it to 2.5, dividing gives 5, while adding back the 5 taken would give 7.5.
  if (keep != 0) stat /= keep;
  else stat += taken;
}
}  // namespace

void EDefenceDebuff::Apply() {
  // The kept share is stored so that the undo uses the same factor even if ExposeRate changes
  // meanwhile. A rate of 0.3 keeps 0.7 of the stat.
  i = 1 - ExposeRate;
  if (enemyDefault) ScaleStat(enemyDefault->defance, i, taken_);
}
void EDefenceDebuff::Undo() {
  if (enemyDefault) UnscaleStat(enemyDefault->defance, i, taken_);
}

void EMDefenceDebuff::Apply() {
  i = 1 - ExposeRate;
  if (enemyDefault) ScaleStat(enemyDefault->magicdefance, i, taken_);
}
void EMDefenceDebuff::Undo() {
  if (enemyDefault) UnscaleStat(enemyDefault->magicdefance, i, taken_);
}

void IceDebuff::Apply() {
  if (enemyDefault) ScaleStat(enemyDefault->Speed, slowFactor, taken_);
}
void IceDebuff::Undo() {
  if (enemyDefault) UnscaleStat(enemyDefault->Speed, slowFactor, taken_);
}

void FireDebuff::Apply() { burn_ = StartRoutine(Burn()); }
void FireDebuff::Undo() { StopRoutine(burn_); }

Routine FireDebuff::Burn() {
  while (true) {
    // True damage, a share of the health that is left.
    if (enemyDefault) {
      // The burn weakens with the enemy: at a damagerate of 0.01, health 200 asks for 2 and health
      // 100 for 1.
      if (Enemy* e = GetComponent<Enemy>()) e->TakeDamage(damagerate * enemyDefault->currentHealth, 3);
    }
    // The wait stands outside the test, so the loop still yields when there is no enemyDefault.
    co_await Wait(0.1);
  }
}

TD_FIELDS_OF(EnemyDebuff, Behaviour)
  TD_FIELD(duration) TD_FIELD(enemyDefault) TD_FIELD(debuffEndTime) TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

TD_FIELDS_OF(dizzyDebuff, EnemyDebuff)
  TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(EDefenceDebuff, EnemyDebuff)
  TD_INHERIT TD_FIELD(ExposeRate) TD_FIELD(i)
TD_FIELDS_END

TD_FIELDS_OF(EMDefenceDebuff, EnemyDebuff)
  TD_INHERIT TD_FIELD(ExposeRate) TD_FIELD(i)
TD_FIELDS_END

TD_FIELDS_OF(IceDebuff, EnemyDebuff)
  TD_INHERIT TD_FIELD(slowFactor)
TD_FIELDS_END

TD_FIELDS_OF(FireDebuff, EnemyDebuff)
  TD_INHERIT TD_FIELD(damagerate)
TD_FIELDS_END

}  // namespace td
