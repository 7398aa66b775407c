#pragma once
// Drum: the standard attack cycle and shots. Its skill is a shock ring around the tower that
// strikes every enemy within the attack range once, as physical damage, and knocks each one
// away from the drum along the road.
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/enemies/PathFollower.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class DrumTower : public StandardTower {
 public:
  float Force = 0;  // the ring's knock-back impulse, before the Controller bond

  // The shock ring at the tower: PsySkilldamage with the crit roll when the skill may crit (no
  // crit picture), the tower's range as its radius. Not counted as an attack.
  void Skill() override;

  TD_REFLECT(DrumTower)
};

// A Drum shot: the standard homing shot, sounding on the hit. `isSkill` is kept for the data.
class DrumProjectile : public StandardProjectile {
 public:
  bool isSkill = false;

  TD_REFLECT(DrumProjectile)
};

// The shock ring. On its first frame it strikes and pushes every enemy within `attackRange`,
// once; then it swells by 3 and fades over about 0.1 s and is gone. Its size plays no part in
// the damage.
class DrumSkill : public Behaviour {
 public:
  float attackRange = 0;
  float damage = 0;
  float Force = 0;
  Ref<AddbufftoEnemy> addbufftoEnemy;
  Ref<TowerDefault> towerDefault;
  SoundRef hitSound;

  void Start() override;
  void DetectEnemies();
  // Pushes one enemy straight away from the ring's centre (with the Controller bond's extra
  // force), then deals the damage and applies the tower's items.
  void ApplyKnockback(Object& enemy);
  // Ten steps of +0.3 scale, 0.01 s apart, fading as it grows; then removes the ring.
  Routine changescale();

  TD_REFLECT(DrumSkill)
};

// A knock-back keeps an enemy on its road: the push is an impulse on the enemy's body (speed =
// impulse / mass), but only its part along the stretch of road the enemy is walking moves it, and
// the slide stops at that stretch's ends. So an enemy is never carried back past the waypoint it
// last passed (for the first stretch, the spawn point), nor forward past the one it walks to, nor
// off the road; the path it still has to walk (`movedistance`) grows by what it is pushed back and
// shrinks by what it is pushed forward, so the towers keep choosing their targets rightly. The
// slide slows under `drag`, holds still during the clock stop and ends when the enemy dies.
class DrumKnockback : public Behaviour {
 public:
  float speed = 0;  // along the stretch, toward the waypoint ahead when positive
  float drag = 8;   // per second
  Vec3 from;        // the stretch's start: the waypoint last passed, or the spawn point
  Vec3 to;          // its end: the waypoint the enemy walks to
  int stretch = -1;  // the waypoint index the stretch leads to
  Ref<PathFollower> path;
  Ref<GameData> gameData;

  // Adds the road's share of `impulse` to the enemy's slide, starting one when it has none. Does
  // nothing to an enemy without a body, a path or a road to slide along.
  static void Push(Object& enemy, const Vec3& impulse);

  void Update() override;

  TD_REFLECT(DrumKnockback)
};

}  // namespace td
