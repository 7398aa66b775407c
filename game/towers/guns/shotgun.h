#pragma once
// Shotgun: reloaded one shell at a time; every shot is a spread of five pellets, each with its own
// crit roll, and the last shell of the magazine a wider spread of piercing pellets. The bolt is
// worked halfway between two shots.
#include <vector>

#include "game/towers/guns/GunTower.h"

namespace td {

class ShotgunTower : public OneByOneGun {
 public:
  SoundRef LaShuanSound;  // the bolt, between two shots

  // As the other one-round guns, with the bolt sound halfway through the interval.
  Routine FireStep() override;
  // Five pellets turned r * i degrees off the aim, i = -2..2, r drawn from [0, 15] per pellet.
  void Attack() override;
  // SkilldamageRate (rounded up) piercing pellets, r drawn from [0, 8], spread to both sides.
  void Skill() override;
  // Five pellets a shell in a cone: about three find the target.
  double SustainedRate() const override { return OneByOneGun::SustainedRate() * 3; }

  TD_REFLECT(ShotgunTower)

 private:
  // A pellet from `tmpl` at the tower, turned `turn` degrees from the tower's aim.
  StandardProjectile* Pellet(const Ref<Object>& tmpl, float turn);
};

// A pellet flies straight along its own x axis for attackRange * 0.03 seconds. It hits the first
// living enemy it meets; a skill pellet flies on through every enemy, hitting each once.
class ShotgunProjectile : public GunProjectile {
 public:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  TD_REFLECT(ShotgunProjectile)

 private:
  std::vector<Ref<Object>> hit_;  // enemies this pellet has hit
};

}  // namespace td
