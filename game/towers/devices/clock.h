#pragma once
// Clock: one physical bullet a second whatever its attack speed, with damage that grows with the
// attack speed instead. Its energy waits for the player: once full the tower flashes, and a tap
// on it stops the clock for everything else on the field (towers, enemies, fighters, animation)
// for `stoptime` seconds, while the Clock alone keeps firing exploding bullets, tick, tock.
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "game/match/GameData.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class ClockTower : public StandardTower {
 public:
  static constexpr float kShotInterval = 1.f;  // seconds between shots, whatever the attack speed

  SoundRef clockSound2;  // tock
  SoundRef clockSound1;  // tick
  SoundRef stopSound;
  bool isplaysound2 = false;
  Ref<SpriteRenderer> towerRenderer;
  bool isSkilling = false;
  float clockdamage = 0;
  float clockskilldamage = 0;
  Ref<GameData> gameData;
  float stoptime = 0;
  Ref<Camera> mainCamera;

  void Start() override;
  // Damage follows the attack speed even on the bench; the clock stop does not halt this tower,
  // and while its own stop runs it keeps the match frozen.
  void Update() override;
  // One shot a second; during the stop the shots are exploding skill bullets.
  Routine AttackRoutine() override;
  // A physical bullet of clockdamage through the crit roll.
  void Attack() override;
  // An exploding bullet of clockskilldamage, crit-rolled only when skills may crit.
  void Skill() override;
  // With full energy and enemies on the field the tap starts the clock stop.
  void OnTap() override;
  // A tower sold, merged away or unloaded mid-stop must not leave the match frozen.
  void OnDestroy() override;

  // The clock stop: `stoptime` seconds of frozen match, counted in plain game time.
  Routine Clock();
  bool AreEnemiesAlive() const;
  // Full energy shows as the tower's alpha pulsing between 0.5 and 1 once a second.
  void Flashing();
  void ResetFlashing();

  TD_REFLECT(ClockTower)

 private:
  GameData* Match() const;
  void PlayAtTower(const SoundRef& clip);
};

// The Clock's normal bullet: the standard homing shot.
class ClockProjectile : public StandardProjectile {
 public:
  TD_REFLECT(ClockProjectile)
};

// The bullet the Clock fires during its stop. Reaching its target does no damage by itself:
// wherever it ends (on its target, or where it lost it) it bursts, hitting every enemy within
// two units with physical damage and the tower's item effects.
class ClockSkill : public StandardProjectile {
 public:
  static constexpr float kBlastRadius = 2.f;

  Ref<Object> ClockBom;  // the burst picture

  void Update() override;
  void Hit(Object& enemy) override;
  // A bullet stopped by anything else (an enemy's shield) bursts too.
  void OnDestroy() override;

  TD_REFLECT(ClockSkill)

 private:
  void Explode();
  bool exploded_ = false;
};

}  // namespace td
