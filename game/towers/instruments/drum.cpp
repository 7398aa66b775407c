#include "game/towers/instruments/drum.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/match/SceneNames.h"
#include "game/towers/core/EnemiesAround.h"

namespace td {

void DrumTower::Skill() {
  if (!SkillProj || !Default) return;
  Object* o = Instantiate(*SkillProj, object().position(), 0);
  auto* ring = o->GetComponent<DrumSkill>();
  if (!ring) return;
  ring->damage = Default->PsySkilldamage;
  if (Default->CanSkillCrit) ring->damage = RollCrit(*Default, Default->PsySkilldamage).value;
  ring->attackRange = Default->attackRange;
  ring->towerDefault = Default;
  ring->Force = Force;
}

void DrumSkill::Start() {
  if (!addbufftoEnemy) addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
  DetectEnemies();
  StartRoutine(changescale());
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

void DrumSkill::DetectEnemies() {
  for (Object* e : EnemiesAround(object().position(), attackRange)) ApplyKnockback(*e);
}

void DrumSkill::ApplyKnockback(Object& enemy) {
  const Vec3 c = object().position(), at = enemy.position();
  const Vec3 d = Vec3{at.x - c.x, at.y - c.y, 0}.Normalized();
  const float boost = towerDefault ? towerDefault->ControllerForceAdd + 1 : 1.f;
  if (enemy.GetComponent<Body>()) DrumKnockback::Push(enemy, d * (Force * boost));
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    const float taken = e->TakeDamage(damage, 1);
    if (towerDefault) {
      towerDefault->Totaldamage += taken;
      towerDefault->TotaldamageShow = towerDefault->Totaldamage;
      if (addbufftoEnemy) {
        addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
        addbufftoEnemy->Addbuff(&enemy);
      }
    }
  }
}

Routine DrumSkill::changescale() {
  Object& o = object();
  auto* picture = GetComponent<SpriteRenderer>();
  const float alpha = picture ? picture->color.a : 1.f;
  for (int i = 1; i <= 10; ++i) {
    o.localScale += Vec3{0.3f, 0.3f, 0.3f};
    // The ring fades as it spreads: down to a fifth of its colour on the last step.
    if (picture) picture->color.a = alpha * (1 - 0.08f * float(i));
    co_await Wait(0.01);
  }
  Destroy(&o);
}

// ---- the knock-back along the road ----------------------------------------------------------

namespace {
struct Stretch {
  Vec3 from, to;
  int index = -1;
};

// The stretch of road the enemy walks now: from the waypoint it last passed (the spawn point on
// the first stretch) to the one it walks to. False when there is none to slide along.
bool StretchOf(const PathFollower& path, const Object& enemy, Stretch& s) {
  const int i = path.currentWaypointIndex;
  const auto& w = path.waypoints;
  if (i < 0 || i >= static_cast<int>(w.size()) || !w[i]) return false;
  s.to = w[i]->position();
  if (i > 0 && w[i - 1]) s.from = w[i - 1]->position();
  else if (Object* spawn = FindWithTag(tags::SpawnPoint)) s.from = spawn->position();
  else s.from = enemy.position();  // no spawn point: nowhere further back to go
  s.index = i;
  return Distance2D(s.from, s.to) > Vec3::kEpsilon;
}
}  // namespace

void DrumKnockback::Push(Object& enemy, const Vec3& impulse) {
  Body* body = enemy.GetComponent<Body>();
  auto* follower = enemy.GetComponent<PathFollower>();
  if (!body || body->mass <= 0 || !follower || follower->pendingDestroy()) return;
  auto* slide = enemy.GetComponent<DrumKnockback>();
  if (slide && slide->pendingDestroy()) slide = nullptr;
  Stretch s;
  if (!StretchOf(*follower, enemy, s)) return;
  const Vec3 u = Vec3{s.to.x - s.from.x, s.to.y - s.from.y, 0}.Normalized();
  const float along = (impulse.x * u.x + impulse.y * u.y) / body->mass;
  // Pushes on the same stretch add up; a slide left over from an earlier stretch is over.
  const bool adding = slide && slide->stretch == s.index;
  if (!adding && std::fabs(along) < Vec3::kEpsilon) return;  // straight across the road: it stays
  if (!slide) slide = enemy.AddComponent<DrumKnockback>();
  if (!adding) slide->speed = 0;
  slide->path = follower;
  slide->from = s.from;
  slide->to = s.to;
  slide->stretch = s.index;
  if (!slide->gameData) slide->gameData = Engine::Current().assets().Get<GameData>(names::GameData);
  slide->speed += along;
}

void DrumKnockback::Update() {
  if (pendingDestroy()) return;
  // Gone with the path follower at death; ended when the enemy has moved on to another stretch.
  if (!path || path->pendingDestroy() || path->currentWaypointIndex != stretch) {
    Destroy(this);
    return;
  }
  if (gameData && gameData->isclock) return;
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  speed *= 1.f / (1.f + drag * dt);
  const Vec3 road{to.x - from.x, to.y - from.y, 0};
  const float length = road.Length();
  const Vec3 u = road / length;
  const Vec3 here = object().position();
  const float t = (here.x - from.x) * u.x + (here.y - from.y) * u.y;  // how far along the stretch
  float step = speed * dt;
  bool stopped = false;
  if (step < 0 && t + step < 0) {
    step = -std::max(t, 0.f);
    stopped = true;
  } else if (step > 0 && t + step > length) {
    step = std::max(length - t, 0.f);
    stopped = true;
  }
  object().SetPosition(here + u * step);
  path->movedistance -= step;
  if (stopped || std::fabs(speed) < 0.05f) Destroy(this);
}

TD_FIELDS_OF(DrumTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab) TD_FIELD(SkillProj)
  TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(Force)
TD_FIELDS_END

TD_FIELDS_OF(DrumProjectile, StandardProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(hitSound) TD_FIELD(isSkill) TD_FIELD(iscrit) TD_FIELD(critEffect)
  TD_FIELD(towerDefault) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

TD_FIELDS_OF(DrumSkill, Behaviour)
  TD_FIELD(attackRange) TD_FIELD(damage) TD_FIELD(Force) TD_FIELD(addbufftoEnemy) TD_FIELD(towerDefault)
  TD_FIELD(hitSound)
TD_FIELDS_END

TD_FIELDS_OF(DrumKnockback, Behaviour)
  TD_FIELD(speed) TD_FIELD(drag) TD_FIELD(from) TD_FIELD(to) TD_FIELD(stretch) TD_FIELD(path)
  TD_FIELD(gameData)
TD_FIELDS_END

}  // namespace td
