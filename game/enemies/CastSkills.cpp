/*
 * Carries out what a cast does once Enemy::Skill has launched it. Shots and rings wait for
 * contacts, choose by target or tag whom they affect, and attach timed effects through
 * UnitEffect::AttachFresh. Each effect changes its unit in Apply and reverses that in Undo, so the
 * numbers in the two must match. Values the caster hands over, such as the target or the place on
 * the path, are set after the object is created and read from its first frame on.
 */
#include "game/enemies/CastSkills.h"

#include "engine/core/reflect_define.h"
#include "game/enemies/FighterRecord.h"
#include "game/enemies/MagicProj.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/TowerTarget.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {
const Color kIceTint{0.67f, 0.84f, 0.9f, 1};
const Color kHasteTint{1, 0.5f, 0.5f, 1};
const Color kWhite{1, 1, 1, 1};

void HurtFighter(Object& o, float damage, int type) {
  // An object without a record is passed over, whatever its tag says.
  if (FighterRecord* f = o.GetComponent<FighterRecord>()) f->TakeDamage(damage, type);
}
}  // namespace

// ---- ice shot and the slow it leaves ------------------------------------------------------

void IceProj::Start() {
  // The target is copied here because Enemy::Skill fills in SkillProj after the object has been
  // created.
  if (SkillProj* cast = GetComponent<SkillProj>()) target = cast->target;
  if (!collider2d) collider2d = GetComponent<Collider>();
  if (!rb2d) rb2d = GetComponent<Body>();
}

void IceProj::Update() {
  // A destroyed object can still get an update before it is gone, and a spent shot must not move
  // on.
  if (object().pendingDestroy()) return;
  // Its tower was sold or merged on the way.
  if (!target) {
    Destroy(&object());
    return;
  }
  enemy_skill::SwitchContacts(collider2d.get(), rb2d.get(), true);
  // The tower's position is read each frame, so the shot follows a tower that moves.
  enemy_skill::MoveToward(object(), target->position(), speed);
}

void IceProj::OnTriggerEnter(Collider& other) {
  // Touching its tower before its first frame (cast from right beside it) counts too.
  if (!target && !started())
    if (SkillProj* cast = GetComponent<SkillProj>()) target = cast->target;
  // It passes through everything but its own tower.
  if (object().pendingDestroy() || !target || &other.object() != target.get()) return;
  if (cutTowerspeed* slow = UnitEffect::AttachFresh<cutTowerspeed>(other.object())) slow->BuffUIPrefab = BuffUIPrefab;
  // From here the pendingDestroy test above turns away further contacts, so one shot slows once.
  Destroy(&object());
}

void cutTowerspeed::Apply() {
  towerDefault = object().GetComponentRef<TowerDefault>();
  spriteRenderer = GetComponent<SpriteRenderer>();
  // A rate of 2 becomes 1.2. Undo divides by the same 0.6, so a rate changed in proportion
  // meanwhile keeps that change.
  if (TowerTarget* t = GetComponent<TowerTarget>()) t->BasicattackSpeed *= 0.6f;
}

void cutTowerspeed::Update() {
  // An effect on its way out must not tint the tower again.
  if (pendingDestroy()) return;
  UnitEffect::Update();
  // Set each frame so that the tint returns if something else recolours the sprite.
  if (spriteRenderer) spriteRenderer->color = kIceTint;
}

void cutTowerspeed::Undo() {
  if (TowerTarget* t = GetComponent<TowerTarget>()) t->BasicattackSpeed /= 0.6f;
  // Goes back to plain white, not to a remembered colour, so the tower's normal tint is taken to
  // be white.
  if (spriteRenderer) spriteRenderer->color = kWhite;
}

// ---- summoning ---------------------------------------------------------------------------

void bonesproj::Start() {
  // Enemy::Launch turns a cast towards its tower; this sets it upright again.
  object().SetRotation(0);
  StartRoutine(Summon());
}

Routine bonesproj::Summon() {
  for (int k = 0; k < 3; ++k) {
    // The minions appear about 0.7, 1.4 and 2.1 s after the cast, and the object goes right after
    // the third. Without a prefab it still lives out the three waits.
    co_await Wait(0.7);
    if (!bonePrefab) continue;
    Object* minion = Instantiate(*bonePrefab, object().position(), 0);
    // It walks on from the caster's waypoint with the caster's budget, before its own first frame.
    if (PathFollower* path = minion ? minion->GetComponent<PathFollower>() : nullptr) {
      path->currentWaypointIndex = wayindex;
      path->movedistance = movedistance;
    }
  }
  Destroy(&object());
}

// ---- the ban ring and the ban ------------------------------------------------------------

void bossskill::Start() {
  // Undoes the turn Enemy::Launch gave it, since a ring has no direction to face.
  object().SetRotation(0);
  if (!collider2d) collider2d = GetComponent<Collider>();
  if (!rb2d) rb2d = GetComponent<Body>();
  enemy_skill::SwitchContacts(collider2d.get(), rb2d.get(), true);
}

void bossskill::OnTriggerEnter(Collider& other) {
  Object& o = other.object();
  if (o.tag() == tags::Tower) {
    // BanTower::Apply reads `iceprefer`, so it has to be set before the effect's first frame
    // applies it.
    if (BanTower* ban = UnitEffect::AttachFresh<BanTower>(o)) ban->iceprefer = iceprefer;
  } else if (o.tag() == tags::Fighter) {
    HurtFighter(o, damage, 2);
  }
}

void BanTower::Apply() {
  towerDefault = object().GetComponentRef<TowerDefault>();
  // Without a marker prefab the ban still holds; there is just nothing to see.
  if (iceprefer) ice = Instantiate(*iceprefer, object().position() + Vec3{0, -0.1f, 0}, 0);
  if (TowerTarget* t = GetComponent<TowerTarget>()) t->beBan = true;
}

void BanTower::Update() {
  if (pendingDestroy()) return;
  UnitEffect::Update();
  // Keeps the marker with its tower, a little lower than where Apply first put it.
  if (ice) ice->SetPosition(object().position() + Vec3{0, -0.2f, 0});
}

void BanTower::Undo() {
  if (ice) Destroy(ice.get());
  // Cleared at once so that a later Update or Undo does not touch the marker again.
  ice.Reset();
  // The flag does not count bans: the first one to end lifts it, so a tower should carry one at a
  // time.
  if (TowerTarget* t = GetComponent<TowerTarget>()) t->beBan = false;
}

// ---- haste -------------------------------------------------------------------------------

void AddSpeedSkill::Start() {
  object().SetRotation(0);
  if (!collider2d) collider2d = GetComponent<Collider>();
  if (!rb2d) rb2d = GetComponent<Body>();
  enemy_skill::SwitchContacts(collider2d.get(), rb2d.get(), true);
}

void AddSpeedSkill::OnTriggerEnter(Collider& other) {
  Object& o = other.object();
  // Enemies hidden by Invisibleskill carry the second tag and are hastened too; dying ones are
  // left out.
  if (o.tag() != tags::Enemy && o.tag() != tags::InvisableEnemy) return;
  if (enemyspeedadd* haste = UnitEffect::AttachFresh<enemyspeedadd>(o)) haste->BuffUIPrefab = BuffUIPrefab;
}

void enemyspeedadd::Apply() {
  enemydef = GetComponent<EnemyDefault>();
  spriteRenderer = GetComponent<SpriteRenderer>();
  // The boss that casts the haste does not hasten itself.
  changed_ = enemydef && object().name != names::MageBoss;
  // `changed_` remembers whether anything was added, so the boss gets no icon and Undo takes
  // nothing from it.
  if (!changed_) return;
  enemydef->addspeed += 0.25f;
  // A defence of 30 becomes 50, so a type 1 hit of 100 does 50 instead of 70.
  enemydef->defance += 20;
  enemydef->magicdefance += 20;
  if (spriteRenderer) spriteRenderer->color = kHasteTint;
}

void enemyspeedadd::Undo() {
  if (!changed_) return;
  // Cleared first, so a second Undo cannot subtract twice.
  changed_ = false;
  if (enemydef) {
    enemydef->addspeed -= 0.25f;
    enemydef->defance -= 20;
    enemydef->magicdefance -= 20;
  }
  if (spriteRenderer) spriteRenderer->color = kWhite;
}

// ---- blasts ------------------------------------------------------------------------------

void BossBoomProj::Start() {
  if (!collider2d) collider2d = GetComponent<Collider>();
  if (!rb2d) rb2d = GetComponent<Body>();
}

void BossBoomProj::Update() { enemy_skill::SwitchContacts(collider2d.get(), rb2d.get(), true); }

void BossBoomProj::OnTriggerEnter(Collider& other) {
  if (other.object().tag() == tags::Fighter) HurtFighter(other.object(), damage, 2);
}

void creatboom::OnDestroy() {
  // The blast is an object of its own because anything attached to this one would go with it.
  if (boomPrefab) Instantiate(*boomPrefab, object().position(), 0);
}

// The effects end their lists with TD_INHERIT, so UnitEffect's fields need no repeating there.
TD_FIELDS_OF(IceProj, Behaviour)
  TD_FIELD(damage) TD_FIELD(target) TD_FIELD(speed) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

TD_FIELDS_OF(cutTowerspeed, UnitEffect)
  TD_FIELD(towerDefault) TD_FIELD(spriteRenderer) TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(bonesproj, Behaviour)
  TD_FIELD(bonePrefab) TD_FIELD(wayindex) TD_FIELD(movedistance)
TD_FIELDS_END

TD_FIELDS_OF(bossskill, Behaviour)
  TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(iceprefer) TD_FIELD(damage)
TD_FIELDS_END

TD_FIELDS_OF(BanTower, UnitEffect)
  TD_FIELD(towerDefault) TD_FIELD(iceprefer) TD_FIELD(ice) TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(AddSpeedSkill, Behaviour)
  TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

TD_FIELDS_OF(enemyspeedadd, UnitEffect)
  TD_FIELD(enemydef) TD_FIELD(spriteRenderer) TD_INHERIT
TD_FIELDS_END

TD_FIELDS_OF(BossBoomProj, Behaviour)
  TD_FIELD(damage) TD_FIELD(speed) TD_FIELD(collider2d) TD_FIELD(rb2d)
TD_FIELDS_END

TD_FIELDS_OF(creatboom, Behaviour)
  TD_FIELD(boomPrefab)
TD_FIELDS_END

}  // namespace td
