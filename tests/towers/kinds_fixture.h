#pragma once
// Helpers for the tower-kind tests on top of the tower core's small stage: a lone stats record to
// credit hits to, shots fired by hand at an enemy, and health and scale readings.
#include "engine/audio/audio.h"
#include "tests/towers/core_fixture.h"

namespace td::testing_core {

struct KindsFixture : CoreFixture {
  // A stats record on an object with no tower behaviour: shots fired by hand credit it.
  TowerDefault* Record() {
    Object* o = scene().CreateObject("Record");
    return AddRecord(o);
  }

  // A shot from `tmpl` placed on `enemy`, so it hits at the next physics step.
  template <class P>
  P* ShootAt(Object* tmpl, Object* enemy, TowerDefault* rec, float damage, int damageType) {
    Object* o = Instantiate(*tmpl, enemy->position(), 0);
    auto* p = o->GetComponent<P>();
    p->towerDefault = rec;
    p->SetTarget(enemy);
    p->damage = damage;
    p->damageType = damageType;
    return p;
  }

  static EnemyDefault& Stats(Object* enemy) { return *enemy->GetComponent<EnemyDefault>(); }
  static float Lost(Object* enemy) { return Stats(enemy).maxHealth - Stats(enemy).currentHealth; }

  int PlayedCount(const std::string& clip) {
    int n = 0;
    for (const auto& s : engine.audio().played()) n += s.clip == clip;
    return n;
  }
};

}  // namespace td::testing_core
