/*
 * Drives a fighter through a small state machine whose state is mostly the target link. Each
 * Update first checks for suspension and preparation, then runs WithoutTarget or WithTarget, and
 * ends with the AfterStep hook. Both halves may call FindNearestToEndTarget, and their movement
 * goes through WalkToward, which also turns the fighter. A target that disappears empties the
 * link, which leads back to the search and the walk home.
 */
#include "game/fighters/StandardFighter.h"

#include <limits>

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PathFollower.h"
#include "game/match/SceneNames.h"
#include "game/presentation/GifScriptNoDestroy.h"

namespace td {

void StandardFighter::Start() {
  if (!gameData) gameData = engine().assets().Get<GameData>(names::GameData);
  addbufftoEnemy = GetComponent<AddbufftoEnemy>();
  fighterDefault = GetComponent<FighterDefault>();
  collider2d = GetComponent<Collider>();
  rb2d = GetComponent<Body>();
  spriteRenderer = GetComponent<SpriteRenderer>();
  // Summoned out of sight with its shape and body off; from here on it takes part.
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  // Summon creates the fighter far away at (100, 100, 100) and sets startposition afterwards; this
  // brings it into the field.
  object().SetPosition(startposition);
}

bool StandardFighter::Suspended() const {
  return (towerDefault && towerDefault->isDown) || (gameData && gameData->isclock);
}

void StandardFighter::Update() {
  if (pendingDestroy() || Suspended()) return;
  if (Preparing()) {
    // Between waves it is healed and waits at home.
    if (fighterDefault) fighterDefault->health = fighterDefault->MaxHealth;
    // Set directly rather than walked, so a home moved with its tower is followed at once.
    object().SetPosition(startposition);
    Pose(kRest);
    return;
  }
  if (!target) WithoutTarget();
  else WithTarget();
  AfterStep();
}

void StandardFighter::WithoutTarget() {
  // An enemy found here is pursued from the next Update on; this step still heads home.
  FindNearestToEndTarget();
  if (Distance2D(object().position(), startposition) > kHomeReach) {
    WalkToward(startposition);
    Pose(kWalk);
  } else {
    Pose(kRest);
  }
  isblock = false;
}

void StandardFighter::WithTarget() {
  if (Distance2D(object().position(), target->position()) < kReach) {
    isblock = true;
    Pose(kHold);
    auto* held = target->GetComponent<EnemyDefault>();
    if (!held) return;
    // The first fighter to arrive claims the enemy; the link is not overwritten while another
    // fighter is in it.
    if (!held->blocktarget) held->blocktarget = &object();
    // Someone else holds it already: find an enemy of its own.
    if (held->blocktarget.get() != &object()) FindNearestToEndTarget();
  } else {
    WalkToward(target->position());
    Pose(kWalk);
  }
}

void StandardFighter::FindNearestToEndTarget() {
  float best = std::numeric_limits<float>::infinity();
  Object* free = nullptr;
  Object* held = nullptr;
  engine().scene().ForEachWithTag(tags::Enemy, [&](Object& e) {
    // An enemy removed this frame (it reached the base) is not worth walking to.
    if (e.pendingDestroy()) return;
    auto* path = e.GetComponent<PathFollower>();
    // Written as a negated "less than", so equal distances keep the earlier enemy and a NaN
    // distance is refused.
    if (!path || !(path->movedistance < best) || !MayGoFor(e)) return;
    best = path->movedistance;
    auto* stats = e.GetComponent<EnemyDefault>();
    if (stats && stats->beblock) held = &e;
    else free = &e;
  });
  // Free 8, held 5, free 6, in that order: 8 is noted as free, 5 lowers the limit, 6 fails it, and
  // the free enemy at 8 wins. Had the held 5 come first, it would be the choice.
  target = free ? free : held;
}

void StandardFighter::WalkToward(const Vec3& point) {
  Vec3 here = object().position();
  Vec3 dir = (point - here).Normalized();
  object().SetPosition(here + dir * (Speed() * Time::deltaTime()));
  FlipBasedOnMovement(dir);
}

void StandardFighter::FlipBasedOnMovement(const Vec3& moveDirection) {
  if (moveDirection.x > 0) object().localScale = FacingRight();
  else if (moveDirection.x < 0) object().localScale = FacingLeft();
}

void StandardFighter::Pose(int state) {
  // The flag remembers a failed search too, so a fighter without an animation is not searched
  // every frame.
  if (!lookedForAnimation_) {
    animation_ = GetComponent<GifScriptNoDestroy>();
    lookedForAnimation_ = true;
  }
  // An animation with only two statuses ignores kRest (2) and keeps its current one.
  if (animation_ && state < static_cast<int>(animation_->statuses.size())) animation_->statusnum = state;
}

TD_FIELDS_OF(StandardFighter, Behaviour)
  TD_FIELD(fighterDefault) TD_FIELD(towerDefault) TD_FIELD(target) TD_FIELD(isfighting) TD_FIELD(isblock)
  TD_FIELD(startposition) TD_FIELD(gameData) TD_FIELD(addbufftoEnemy) TD_FIELD(spriteRenderer)
  TD_FIELD(collider2d) TD_FIELD(rb2d)
TD_FIELDS_END

}  // namespace td
