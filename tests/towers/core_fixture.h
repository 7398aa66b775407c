#pragma once
// A small stage for tower tests: one engine, the match record, towers and enemies built in code,
// and projectile templates kept outside the scene.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PathFollower.h"
#include "engine/data/loader.h"
#include "engine/data/templates.h"
#include "game/register.h"
#include "game/towers/core/StandardTower.h"

namespace td::testing_core {

struct CoreFixture : ::testing::Test {
  Engine engine;
  GameData* data = nullptr;
  std::vector<std::unique_ptr<Object>> templates;

  CoreFixture() {
    RegisterGameComponents();
    data = engine.assets().Get<GameData>("GameData");
    data->ispreparing = false;
    data->isclock = false;
  }

  Scene& scene() { return engine.scene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  // A tower record with plain base stats: 1 attack per second, 10 damage, no crits.
  TowerDefault* AddRecord(Object* o, float range = 5) {
    auto* d = o->AddComponent<TowerDefault>();
    d->gameData = data;
    d->isDown = false;
    d->attackRange = range;
    d->basicdamage = 10;
    d->BasicattackSpeed = 1;
    d->BasicCritRate = 0;
    d->BasicCritDamageRate = 150;
    d->MAXCD = 100;
    d->BasicattackCDAdd = 1;
    return d;
  }

  template <class Tower = StandardTower>
  Tower* MakeTower(Vec3 at, float range = 5) {
    Object* o = scene().CreateObject("Tower");
    o->SetTag("Tower");
    o->SetPosition(at);
    AddRecord(o, range);
    o->AddComponent<CircleCollider>()->radius = 0.4f;
    return o->AddComponent<Tower>();
  }

  Object* MakeEnemy(Vec3 at, float movedistance, float health = 1000, float defence = 0) {
    Object* o = scene().CreateObject("Enemy");
    o->SetTag("Enemy");
    o->SetPosition(at);
    auto* d = o->AddComponent<EnemyDefault>();
    d->BasicmaxHealth = health;
    d->defance = defence;
    d->gameData = data;
    o->AddComponent<Enemy>()->gameData = data;
    o->AddComponent<PathFollower>()->movedistance = movedistance;
    o->AddComponent<CircleCollider>()->radius = 0.3f;
    return o;
  }

  // A homing bullet template: trigger shape, body, status-effect applier.
  template <class Projectile = StandardProjectile>
  Object* MakeBullet(float speed = 10) {
    templates.push_back(Object::CreateDetached("Bullet"));
    Object* t = templates.back().get();
    t->SetTag("Projectile");
    auto* c = t->AddComponent<CircleCollider>();
    c->radius = 0.1f;
    c->isTrigger = true;
    t->AddComponent<Body>();
    t->AddComponent<AddbufftoEnemy>();
    t->AddComponent<Projectile>()->speed = speed;
    return t;
  }

  std::vector<StandardProjectile*> Projectiles() { return scene().FindObjectsOfType<StandardProjectile>(); }

  // A tap at a world point: the touch begins in the next frame and ends in the one after.
  void TapAt(Vec3 world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    engine.input().SetPointer(true, Vec2{s.x, s.y});
    engine.Step();
    engine.input().SetPointer(false, Vec2{s.x, s.y});
    engine.Step();
  }
};

}  // namespace td::testing_core
