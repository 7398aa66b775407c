/*
 * Carries a shot to the one fighter it was fired at and turns their contact into damage. Update
 * switches the shot's collider and body on and steps it toward the target; OnTriggerEnter ends the
 * flight there. Losing the target ends it too.
 */
#include "game/enemies/MagicProj.h"

#include "engine/core/reflect_define.h"
#include "game/enemies/FighterRecord.h"

namespace td {

namespace enemy_skill {
void SwitchContacts(Collider* collider, Body* body, bool on) {
  if (collider && collider->enabled() != on) collider->SetEnabled(on);
  if (body) body->simulated = on;
}

// The step depends on speed and frame time alone: speed 10 over a 0.02 s frame moves 0.2 units.
void MoveToward(Object& o, const Vec3& goal, float speed) {
  Vec3 here = o.position();
  o.SetPosition(here + (goal - here).Normalized() * (speed * Time::deltaTime()));
}
}  // namespace enemy_skill

void MagicProj::Start() {
  if (!collider2d) collider2d = GetComponent<Collider>();
  if (!rb2d) rb2d = GetComponent<Body>();
}

void MagicProj::Update() {
  if (object().pendingDestroy()) return;
  // The fighter it chased is gone: the shot fades out without effect.
  if (!target) {
    Destroy(&object());
    return;
  }
  enemy_skill::SwitchContacts(collider2d.get(), rb2d.get(), true);
  enemy_skill::MoveToward(object(), target->position(), speed);
}

void MagicProj::OnTriggerEnter(Collider& other) {
  // Contacts with anything but the target are ignored, and a shot already on its way out cannot
  // hurt twice.
  if (object().pendingDestroy() || !target || &other.object() != target.get()) return;
  Destroy(&object());
  // Long-range shots are always magic.
  if (FighterRecord* f = other.object().GetComponent<FighterRecord>()) f->TakeDamage(damage, 2);
}

void SkillProj::Start() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

TD_FIELDS_OF(MagicProj, Behaviour)
  TD_FIELD(damage) TD_FIELD(target) TD_FIELD(speed) TD_FIELD(collider2d) TD_FIELD(rb2d)
TD_FIELDS_END

TD_FIELDS_OF(SkillProj, Behaviour)
  TD_FIELD(target) TD_FIELD(hitSound)
TD_FIELDS_END

}  // namespace td
