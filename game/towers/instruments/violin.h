#pragma once
// Violin: physical homing shots; when its energy is full the tower pulses and waits for the
// player's tap, which sends one homing skill shot at each of the (up to) three enemies in range
// nearest to the end of the path. It keeps shooting while it waits.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/towers/core/StandardProjectile.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class ViolinTower : public StandardTower {
 public:
  static constexpr int kSkillTargets = 3;

  SoundRef hitSound;                 // not used: the shots carry their own sounds
  Ref<SpriteRenderer> towerRenderer;  // pulses while the skill waits
  bool CanPlaySkill = false;         // the player has asked for the skill
  std::vector<Ref<Object>> targets;  // the skill's enemies, nearest to the end first

  void Start() override;
  // Its own frame step: the three skill targets and the standard target every frame; a ready
  // skill pulses the tower, and one the player asked for leaves at once.
  void Update() override;
  // Shoots on every step; a full bar makes the skill ready instead of spending it.
  void EnergyStep() override { AttackThenCharge(); }
  void FullBar() override { Default->SkillReady = true; }
  // A physical shot with the crit roll; counted as an attack even without a shot template.
  void Attack() override;
  // One skill shot at each of `targets`: magic skill damage raised by the Timer bond's share,
  // dealt as physical damage.
  void Skill() override;
  // The player's tap asks for the skill when the bar is full and the tower has a target.
  void OnTap() override;

  // Up to three enemies in range with the least path left, in increasing order; among equal
  // distances the one found later comes first.
  void Find3NearestToEndTargets();
  // The tower's alpha pulses 0.5 -> 1 -> 0.5 once a second of game time.
  void Flashing();
  void ResetFlashing();

  TD_REFLECT(ViolinTower)
};

// The Violin's shot: the standard homing shot, always physical.
class ViolinProjectile : public StandardProjectile {
 public:
  float DealDamage(Enemy& enemy) override { return enemy.TakeDamage(damage, 1); }

  TD_REFLECT(ViolinProjectile)
};

// The tapped skill's shot: the same flight and physical hit.
class ViolinSkill : public ViolinProjectile {
 public:
  TD_REFLECT(ViolinSkill)
};

}  // namespace td
