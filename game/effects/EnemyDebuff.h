#pragma once
// The status effects a hit can put on an enemy: stun, physical- and magic-defence break, slow and
// burn. An enemy carries at most one of each kind; each one applies its change on its first frame,
// runs out by itself on game time and undoes its change whenever it goes away.
#include "engine/core/engine.h"
#include "game/enemies/Enemy.h"

namespace td {

// What every effect kind shares: its timing, the record it changes and its icon.
class EnemyDebuff : public Behaviour {
 public:
  float duration = 3;
  Ref<EnemyDefault> enemyDefault;
  float debuffEndTime = 0;
  Ref<Object> BuffUIPrefab;  // icon template, for towers that attach the effect themselves

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Attaches a fresh effect of this one's kind to `target` (its own defaults, not this one's
  // values), first removing and undoing any older effect of the same kind there.
  EnemyDebuff* AttachFreshTo(Object& target) const;
  // Undoes the change now and removes the effect at the end of the frame.
  void Remove();

  TD_REFLECT(EnemyDebuff)

 protected:
  virtual void Apply() {}
  virtual void Undo() {}

 private:
  bool applied_ = false;
};

class dizzyDebuff : public EnemyDebuff {
 public:
  dizzyDebuff() { duration = 1; }
  TD_REFLECT(dizzyDebuff)

 protected:
  void Apply() override;
  void Undo() override;
};

class EDefenceDebuff : public EnemyDebuff {
 public:
  float ExposeRate = 0.3f;
  float i = 1;  // the part of the defence kept while the break lasts
  TD_REFLECT(EDefenceDebuff)

 protected:
  void Apply() override;
  void Undo() override;

 private:
  float taken_ = 0;
};

class EMDefenceDebuff : public EnemyDebuff {
 public:
  float ExposeRate = 0.3f;
  float i = 1;
  TD_REFLECT(EMDefenceDebuff)

 protected:
  void Apply() override;
  void Undo() override;

 private:
  float taken_ = 0;
};

class IceDebuff : public EnemyDebuff {
 public:
  float slowFactor = 0.75f;
  TD_REFLECT(IceDebuff)

 protected:
  void Apply() override;
  void Undo() override;

 private:
  float taken_ = 0;
};

class FireDebuff : public EnemyDebuff {
 public:
  FireDebuff() { duration = 5; }
  float damagerate = 0.001f;
  TD_REFLECT(FireDebuff)

 protected:
  void Apply() override;
  void Undo() override;

 private:
  Routine Burn();
  RoutineHandle burn_;
};

}  // namespace td
