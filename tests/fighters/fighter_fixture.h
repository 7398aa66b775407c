#pragma once
// A small stage for fighter tests on top of the tower core's: a summoning tower's record, a road
// the enemies walk (so that their path follower tells when a fighter holds them) and fighters
// built in code with the standard routine or a kind's own.
#include "game/fighters/FighterDefault.h"
#include "game/fighters/StandardFighter.h"
#include "tests/towers/core_fixture.h"

namespace td::testing_core {

struct FighterFixture : CoreFixture {
  TowerDefault* tower = nullptr;  // the summoning tower's record

  FighterFixture() { Build(); }

  // A fresh stage: the tower's record and the road.
  void Reset() {
    engine.ResetScene();
    Build();
  }
  void Build() {
    Object* t = scene().CreateObject("Tower");
    t->SetTag("Tower");
    tower = AddRecord(t);
    // The road runs far to the left: enemies walk left until a fighter holds them.
    Object* w = scene().CreateObject("Waypoint");
    w->SetTag("Waypoint");
    w->SetPosition({-100, 0, 0});
  }

  template <class Routine = StandardFighter>
  Routine* MakeFighter(Vec3 home, float maxHealth = 100) {
    Object* o = scene().CreateObject("fighter");
    o->SetTag("Fighter");
    o->SetPosition(home);
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = 0.25f;
    c->isTrigger = true;
    o->AddComponent<Body>();
    auto* d = o->AddComponent<FighterDefault>();
    d->towerDefault = tower;
    d->gameData = data;
    d->MaxHealth = maxHealth;
    d->speed = 2;
    o->AddComponent<AddbufftoEnemy>();
    auto* r = o->AddComponent<Routine>();
    r->towerDefault = tower;
    r->gameData = data;
    r->startposition = home;
    return r;
  }

  // An enemy walking left at `speed` with `movedistance` of road left.
  Object* Walker(Vec3 at, float movedistance, float speed = 1, float health = 1000) {
    Object* e = MakeEnemy(at, movedistance, health);
    e->GetComponent<EnemyDefault>()->Speed = speed;
    return e;
  }

  static FighterDefault& Record(StandardFighter* f) { return *f->GetComponent<FighterDefault>(); }
  static EnemyDefault& Stats(Object* enemy) { return *enemy->GetComponent<EnemyDefault>(); }
  static Object* Holder(Object* enemy) { return Stats(enemy).blocktarget.get(); }
};

}  // namespace td::testing_core
