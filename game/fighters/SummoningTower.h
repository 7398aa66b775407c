#pragma once
// A tower that summons fighters into three places around it (the TV, the ElecMusic, the Earth). It
// faces its target before choosing afresh, shoots on every step and, with a full bar, summons into
// the first free place; while all three hold a live fighter none is made, the bar stays full and
// the next shot tries again. Between waves the places follow the tower when it moves; the fighters
// leave with the tower.
#include <vector>

#include "engine/core/engine.h"
#include "game/fighters/StandardFighter.h"
#include "game/match/GameData.h"
#include "game/towers/core/StandardTower.h"

namespace td {

class SummoningTower : public StandardTower {
 public:
  std::vector<Ref<Object>> fighters = std::vector<Ref<Object>>(3);  // one per place; gone counts as free
  int fighterMaxhealth = 0;  // full health of each fighter it summons
  Ref<GameData> gameData;

  // The standard frame step; between waves the fighters' homes follow the tower.
  void Update() override;
  void Aim() override {
    FaceTarget();
    FindNearestToEndTarget();
  }
  void EnergyStep() override { AttackThenCharge(); }
  void FullBar() override { Skill(); }
  // The place index 0 to 2 the fighter went to, or -1 when all three hold a live fighter.
  int AddToFirstEmptySlot(Object* fighter);
  // Selling or merging the tower takes its fighters with it.
  void OnDestroy() override;

  TD_REFLECT(SummoningTower)

 protected:
  GameData* Match() const;
  // A fighter from `tmpl` in the first free place (its index in `slot`): made out of sight, so its
  // first frame takes it home; linked to the tower's record, its health set, the bar spent. Null
  // without a template, without a record, or when no place is free.
  Object* Summon(const Object* tmpl, int& slot);
};

}  // namespace td
