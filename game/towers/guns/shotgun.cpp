/*
 * Turns each shell into a fan of separate pellets that fly straight and hit by contact instead of
 * homing. The tower faces its target first, since a pellet's angle is measured from the tower's
 * own rotation, and plays the firing sound once for the whole fan. Each pellet gets its own crit
 * roll and damage, then lasts until its time runs out or, for a plain one, until its first enemy.
 */
#include "game/towers/guns/shotgun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

Routine ShotgunTower::FireStep() {
  LastRoundIsSkill();
  // The two halves add up to one full interval, so the bolt sound does not slow the gun.
  co_await Cadence(0.5);
  PlayAtTower(LaShuanSound);
  co_await Cadence(0.5);
}

StandardProjectile* ShotgunTower::Pellet(const Ref<Object>& tmpl, float turn) {
  StandardProjectile* p = nullptr;
  if (Object* o = Launch(tmpl, &p)) o->SetRotation(object().rotation() + turn);
  return p;
}

void ShotgunTower::Attack() {
  if (!ProjPrefab || !Default) return;
  FaceTarget();
  PlayAtTower(hitSound);
  // The middle pellet (i = 0) flies exactly along the aim; the outer two can turn up to 30
  // degrees.
  for (int i = -2; i <= 2; ++i) {
    const float r = engine().random().Range(0.f, 15.f);
    ArmPlainRound(Pellet(ProjPrefab, r * static_cast<float>(i)));
  }
  Default->AttackCount += 1;
}

void ShotgunTower::Skill() {
  if (!SkillProj || !Default) return;
  FaceTarget();
  PlayAtTower(hitSound);
  // SkilldamageRate counts pellets here: 7.5 fires eight.
  const float count = Default->SkilldamageRate;
  for (int i = 0; static_cast<float>(i) < count; ++i) {
    const float r = engine().random().Range(0.f, 8.f);
    // Centres the fan on the aim: at a count of 7.5 the factors run from -3.25 to 3.75.
    StandardProjectile* p = Pellet(SkillProj, r * (static_cast<float>(i) - (count - 1) / 2));
    CritResult c = RollIf(Default->CanSkillCrit, Default->damage);
    if (!p) continue;
    p->damageType = Default->damageType;
    p->damage = WithGunBond(c.value);
    p->iscrit = c.crit;
  }
  Default->AttackCount += 1;
}

void ShotgunProjectile::Start() {
  // An attackRange of 100 gives 3 seconds of flight; without a tower record the delay is 0.
  Destroy(&object(), towerDefault ? towerDefault->attackRange * 0.03 : 0);
}

void ShotgunProjectile::Update() {
  if (object().pendingDestroy()) return;
  SwitchContacts(true);
  const float a = object().rotation() * kDegToRad;
  const float step = FlightSpeed() * Time::deltaTime();
  object().SetPosition(object().position() + Vec3{std::cos(a) * step, std::sin(a) * step, 0});
}

void ShotgunProjectile::OnTriggerEnter(Collider& other) {
  Object& o = other.object();
  if (object().pendingDestroy() || o.tag() != tags::Enemy) return;
  // A piercing pellet that touches the same enemy again does no second damage.
  if (std::any_of(hit_.begin(), hit_.end(), [&](const Ref<Object>& h) { return h.get() == &o; })) return;
  hit_.emplace_back(&o);
  if (iscrit) ShowCrit(o);
  if (Enemy* e = o.GetComponent<Enemy>()) {
    ApplyItems(o);
    Credit(e->TakeDamage(damage, isSkill ? 1 : damageType));
  }
  if (!isSkill) Destroy(&object());
}

TD_FIELDS_OF(ShotgunTower, OneByOneGun)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(SkillProj) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(isReloading) TD_FIELD(Reloadingtime)
  TD_FIELD(hitSound) TD_FIELD(LaShuanSound) TD_FIELD(ReloadingSound)
TD_FIELDS_END

// No hit sound of its own: pellets strike in silence.
TD_FIELDS_OF(ShotgunProjectile, GunProjectile)
  TD_FIELD(speed) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(collider2d) TD_FIELD(rb2d)
  TD_FIELD(target) TD_FIELD(isSkill) TD_FIELD(iscrit) TD_FIELD(critEffect) TD_FIELD(towerDefault)
  TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
