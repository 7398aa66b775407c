#pragma once
// Piano: physical homing shots (stronger under the Massacre bond), and when its energy is full a
// spinning field around the tower for about five seconds: enemies inside lose defence and magic
// defence, towers inside attack faster and fighters inside are healed at every half-second pulse.
// The energy bar stays full while the field lives and starts again from empty when it is gone.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/effects/AddbufftoEnemy.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class PianoTower : public StandardTower {
 public:
  bool isSkilling = false;  // a field of this tower exists

  // Shoots on every step; a full bar lays the field once, and stays full until the field ends.
  void EnergyStep() override { AttackThenCharge(); }
  void FullBar() override;
  // A physical shot with the crit roll, raised by the Massacre bond's share when the piece has it.
  void Attack() override;
  // The field around the tower, as strong as the tower's skill damage.
  void Skill() override;

  TD_REFLECT(PianoTower)
};

// The Piano's shot: sounds as it leaves.
class PianoProjectile : public StandardProjectile {
 public:
  void Awake() override;
  bool SoundOnCreate() const override { return true; }

  TD_REFLECT(PianoProjectile)
};

// The field. Its strength `damage` gives the towers inside `damage` x 0.2 per cent of attack speed
// and heals each wounded fighter inside by `damage` x 0.2 at each of its ten pulses; enemies
// inside lose a tenth of the tower's skill damage rate from both defences while they stay.
class PianoSkill : public Behaviour {
 public:
  static constexpr int kPulses = 10;
  static constexpr double kPulseGap = 0.5;
  static constexpr float kSpinPerFrame = 0.2f;  // degrees

  float damage = 10;
  int damageType = 2;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;
  Ref<TowerDefault> towerDefault;
  Ref<AddbufftoEnemy> addbufftoEnemy;
  std::vector<Ref<Object>> fighters;  // fighters inside now
  Ref<PianoTower> pianoTower;
  Vec3 targetScale;
  float num1 = 0, num2 = 0;  // the defences of the last enemy it weakened, for the record

  void Awake() override;
  // Grows to the tower's range, tells the tower it is on and starts its pulses.
  void Start() override;
  // Spins (not while the clock stands or the tower is banned).
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // The field's end: the tower charges again, and whatever is still inside gets back what it had.
  void OnDestroy() override;

  // Ten pulses half a second apart healing the fighters inside, then the field is gone.
  Routine AttackRoutine();
  // Scale to targetScale; a box shape is stretched with it (a circle follows the scale itself).
  void UpdateColliderWithScale();
  void PlayHitEffects() {}

  TD_REFLECT(PianoSkill)

 private:
  // One shape of an object inside; an object with several shapes leaves with its last one.
  struct Inside {
    Ref<Object> who;
    int shapes = 0;
  };
  // The defence an enemy loses inside, from the tower's current skill damage rate.
  float DefenceCut();
  void Leave(Object& o);
  static bool Count(std::vector<Inside>& list, Object& o, int step);

  std::vector<Inside> enemies_, towers_, fighterShapes_;
  float lastCut_ = 0;  // used once the tower is gone
};

}  // namespace td
