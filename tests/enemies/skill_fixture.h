#pragma once
// A small battlefield for enemy combat and skill tests: animated enemies on a straight path,
// fighter stand-ins that record the hits they take, towers as the enemy skills see them, a real
// tower's choice of target, and templates made in code for shots and cast objects.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics.h"
#include "game/enemies/FighterRecord.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/TowerTarget.h"
#include "game/towers/core/StandardTower.h"
#include "tests/enemies/enemy_fixture.h"

namespace td {

// A fighter as enemies meet it: applies the damage-type rule with the floor of a tenth and keeps
// every hit it took.
class StandInFighter : public FighterRecord {
 public:
  float health = 1000;
  float defence = 0;
  float magicdefence = 0;
  std::vector<std::pair<float, int>> hits;  // raw damage and type

  float TakeDamage(float damage, int damageType) override {
    hits.emplace_back(damage, damageType);
    float r = damageType == 1 ? damage * (1 - defence / 100) : damageType == 2 ? damage * (1 - magicdefence / 100) : damage;
    health -= r > damage / 10 ? r : damage / 10;
    return r;
  }
};

struct SkillFixture : EnemyFixture {
  std::vector<std::unique_ptr<Object>> templates;

  void Seconds(double s) { Steps(static_cast<int>(s * 60 + 0.5)); }

  Object* Template(const std::string& name) {
    templates.push_back(Object::CreateDetached(name));
    return templates.back().get();
  }

  static GifScriptNoDestroy::status State(const std::string& prefix, int frames, float latetime, float pause = 0) {
    GifScriptNoDestroy::status s;
    for (int k = 0; k < frames; ++k) s.newSprite.push_back(SpriteRef{prefix + std::to_string(k)});
    s.Latetime = latetime;
    s.MainLatetime = pause;
    return s;
  }

  Object* Waypoint(Vec3 at) {
    Object* w = scene().CreateObject("wp");
    w->SetTag("Waypoint");
    w->SetPosition(at);
    return w;
  }

  // An enemy with stats, behaviour, animation (walk 4, attack 8 at 0.1 s with a 0.5 s pause,
  // skill 8 at 0.1 s; the firing frame is the last of each), a body and a collider, a path
  // follower, and death frames that last 10 s. It starts on the next frame.
  struct Unit {
    Object* o;
    EnemyDefault* d;
    Enemy* e;
    GifScriptNoDestroy* gif;
  };
  Unit MakeUnit(Vec3 at, float speed = 1, bool longRange = false) {
    Object* o = scene().CreateObject("enemy");
    o->SetTag("Enemy");
    o->SetPosition(at);
    o->AddComponent<SpriteRenderer>();
    auto* col = o->AddComponent<CircleCollider>();
    col->isTrigger = true;
    col->radius = 0.3f;
    o->AddComponent<Body>();
    auto* d = o->AddComponent<EnemyDefault>();
    d->BasicmaxHealth = 1000;
    d->Speed = speed;
    d->damage = 10;
    d->damageType = 1;
    d->gameData = &gd;
    auto* e = o->AddComponent<Enemy>();
    e->gameData = &gd;
    e->DieSprite = {SpriteRef{"die0"}};  // a long death: the unit stays to be looked at
    e->DieLatetime = 10;
    auto* gif = o->AddComponent<GifScriptNoDestroy>();
    gif->gamedata = &gd;
    gif->isLongattack = longRange;
    gif->statuses = {State("walk", 4, 0.1f), State("attack", 8, 0.1f, longRange ? 0 : 0.5f), State("skill", 8, 0.1f)};
    auto* p = o->AddComponent<PathFollower>();
    p->movedistance = 100;
    return {o, d, e, gif};
  }

  // An enemy that stands where it is put (stunned), the `k`-th of a row along x.
  Unit Standing(Vec3 at) {
    Unit u = MakeUnit(at);
    u.d->isdizzy = true;
    return u;
  }
  Unit Standing(size_t k) { return Standing(Vec3{0.3f * static_cast<float>(k), 0, 0}); }

  StandInFighter* MakeFighter(Vec3 at, const char* tag = "Fighter") {
    Object* o = scene().CreateObject("fighter");
    o->SetTag(tag);
    o->SetPosition(at);
    auto* col = o->AddComponent<CircleCollider>();
    col->isTrigger = true;
    col->radius = 0.3f;
    return o->AddComponent<StandInFighter>();
  }

  // What a real tower in `range` of `at` would aim at now.
  Object* TowerChoice(Vec3 at, float range) {
    Object* t = scene().CreateObject("tower");
    t->SetPosition(at);
    auto* d = t->AddComponent<TowerDefault>();
    d->attackRange = range;
    auto* s = t->AddComponent<StandardTower>();
    s->Default = d;
    s->FindNearestToEndTarget();
    Object* chosen = s->target.get();
    engine.Destroy(t);
    return chosen;
  }

  TowerTarget* MakeTower(Vec3 at, float rate = 1) {
    Object* o = scene().CreateObject("tower");
    o->SetTag("Tower");
    o->SetPosition(at);
    o->AddComponent<SpriteRenderer>();
    auto* col = o->AddComponent<CircleCollider>();
    col->isTrigger = true;
    col->radius = 0.45f;
    auto* t = o->AddComponent<TowerTarget>();
    t->BasicattackSpeed = rate;
    return t;
  }
};

}  // namespace td
