/*
 * Runs skills that follow an owner enemy and switch on and off in turn. Start finds the owner and
 * launches Cycle, which flips `isskilling` through TurnOn and TurnOff; Update reads that flag each
 * frame and either places the skill at its owner or parks it. The shield and the healing act
 * through contact lists that their trigger callbacks fill and a separate loop reads, so parking is
 * what stops them. The others change the owner itself in SwitchOn and take the same amounts back
 * in SwitchOff, so the two must stay matched.
 */
#include "game/enemies/AuraSkills.h"

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/enemies/FighterRecord.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/UnitEffect.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {
// Where a skill waits while it is off: far outside the view, touching nothing.
const Vec3 kParked{100, 100, 100};
}  // namespace

// ---- what the five share -----------------------------------------------------------------

void AuraSkill::Start() {
  if (!target && object().parent()) target = object().parent();
  if (!gameData) gameData = engine().assets().Get<GameData>(names::GameData);
  // Cycle is virtual, so this starts a skill's own version where it has one. A derived Start has
  // to call this one, or the skill would not switch on.
  StartRoutine(Cycle());
}

void AuraSkill::Update() {
  if (!target) return;  // its owner is gone: the skill does nothing more
  // A dying owner parks the skill even while `isskilling` is true, since the cycle goes on
  // flipping the flag until the owner is gone.
  if (!isskilling || OwnerDying()) {
    object().SetPosition(kParked);
    return;
  }
  object().SetPosition(target->position() + posi);
  AtOwner();
}

// Covers a skill that goes while it is on, when TurnOff no longer comes to clear the icon.
void AuraSkill::OnDestroy() { HideStatusIcon(target.get(), icon_); }

// Dying is read from the tag that Enemy::Die sets before the death frames play. A missing owner
// gives false, so callers test `target` separately.
bool AuraSkill::OwnerDying() const { return target && target->tag() == tags::Dyingenemy; }

Routine AuraSkill::Steps(float seconds) {
  // Parts of a second round up: 2.5 takes three steps, and 0 returns without waiting. A clock stop
  // that begins and ends between two checks costs no time.
  for (float n = 0; n < seconds; n += 1) {
    co_await Wait(1);
    if (ClockStopped()) co_await While([this] { return ClockStopped(); });
  }
}

Routine AuraSkill::Cycle() {
  // With the default times a skill is off from 0 to 7 s, on until 12 s and off until 19 s; one
  // that starts on skips the first 7 s.
  if (!StartsOn()) co_await Steps(CDtime);
  while (target) {
    TurnOn();
    co_await Steps(continuetime);
    // The owner can go during the wait, and then there is nothing left to switch back.
    if (!target) break;
    TurnOff();
    co_await Steps(CDtime);
    // A cycle that takes no time at all would never let the frame end.
    if (continuetime <= 0 && CDtime <= 0) co_await NextFrame();
  }
}

void AuraSkill::TurnOn() {
  isskilling = true;
  SwitchOn();
  if (BuffUIPrefab && target && !icon_) icon_ = ShowStatusIcon(*target, *BuffUIPrefab);
}

void AuraSkill::TurnOff() {
  // This just clears the flag; the next Update moves the skill away.
  isskilling = false;
  SwitchOff();
  HideStatusIcon(target.get(), icon_);
}

// ---- shield ------------------------------------------------------------------------------

void DefSkill::Start() {
  if (!collider2d) collider2d = GetComponent<Collider>();
  if (!rb2d) rb2d = GetComponent<Body>();
  // Collider and body must both be live for contacts to be reported; without them the fighter list
  // stays empty and shots pass through.
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  AuraSkill::Start();
  // This loop runs beside the cycle and does not look at `isskilling`: parking ends the contacts,
  // which empties the list it reads.
  StartRoutine(HitFighters());
}

void DefSkill::OnTriggerEnter(Collider& other) {
  Object& o = other.object();
  if (o.tag() == tags::Projectile) {
    // Every tower shot that enters the shield is stopped, whoever it was aimed at.
    if (!o.pendingDestroy()) Destroy(&o);
  } else if (o.tag() == tags::Fighter) {
    fighters.emplace_back(&o);
  }
}

void DefSkill::OnTriggerExit(Collider& other) {
  if (other.object().tag() != tags::Fighter) return;
  const Object* gone = &other.object();
  // The same pass drops references to fighters that no longer exist.
  std::erase_if(fighters, [gone](const Ref<Object>& f) { return !f || f.get() == gone; });
}

Routine DefSkill::HitFighters() {
  while (true) {
    if (ClockStopped()) co_await While([this] { return ClockStopped(); });
    const EnemyDefault* owner = target ? target->GetComponent<EnemyDefault>() : nullptr;
    if (owner) {
      // Worked out afresh each round, so a change in the owner's damage counts at once: damage 50
      // gives blows of 15, two a second.
      const float blow = 0.3f * owner->damage;
      const std::vector<Ref<Object>> inside = fighters;  // a hit may end a contact
      for (const Ref<Object>& f : inside)
        if (FighterRecord* fr = f ? f->GetComponent<FighterRecord>() : nullptr) fr->TakeDamage(blow, 1);
    }
    // Stands outside the owner check so that the loop still gives up the frame when there is no
    // owner.
    co_await Wait(0.5);
  }
}

// ---- healing -----------------------------------------------------------------------------

void CureSkill::Start() {
  if (!collider2d) collider2d = GetComponent<Collider>();
  if (!rb2d) rb2d = GetComponent<Body>();
  if (collider2d) collider2d->SetEnabled(true);
  if (rb2d) rb2d->simulated = true;
  AuraSkill::Start();
  StartRoutine(Heal());
}

void CureSkill::OnTriggerEnter(Collider& other) {
  // The tag is read on entry, so an enemy that is invisible or dying at that moment is not listed.
  if (other.object().tag() == tags::Enemy) enemys.emplace_back(&other.object());
}

void CureSkill::OnTriggerExit(Collider& other) {
  if (other.object().tag() != tags::Enemy) return;
  const Object* gone = &other.object();
  std::erase_if(enemys, [gone](const Ref<Object>& e) { return e.get() == gone; });
}

Routine CureSkill::Heal() {
  while (true) {
    if (ClockStopped()) co_await While([this] { return ClockStopped(); });
    for (const Ref<Object>& e : enemys) {
      EnemyDefault* d = e ? e->GetComponent<EnemyDefault>() : nullptr;
      // With a maximum of 200 and a healAmount of 2, each pass gives 4. An enemy at 199 goes to
      // 203 and is then passed over until it is hurt below 200.
      if (!d || d->currentHealth >= d->maxHealth) continue;
      // Not cut back at the cap: the last heal may leave it a little above.
      d->currentHealth += d->maxHealth * 0.01f + healAmount;
      if (d->enemy && d->enemy->healthSlider) d->enemy->healthSlider->SetValue(d->currentHealth);
    }
    co_await Wait(healInterval);
  }
}

// ---- invisibility ------------------------------------------------------------------------

void Invisibleskill::Start() {
  // The base Start would find the owner too, but the sprite lookup on the next line needs it
  // already.
  if (!target && object().parent()) target = object().parent();
  if (!spriteRenderer && target) spriteRenderer = target->GetComponent<SpriteRenderer>();
  AuraSkill::Start();
}

Routine Invisibleskill::Cycle() {
  // Plain seconds: the clock stop does not hold the invisibility.
  while (target) {
    // The visible spell comes first, and StartsOn is not asked here.
    co_await Wait(CDtime);
    if (!target) break;
    TurnOn();
    co_await Wait(continuetime);
    if (!target) break;
    TurnOff();
  }
}

void Invisibleskill::SetAlpha(float a) {
  // Touches alpha alone, so a tint another effect has put on the sprite stays.
  if (spriteRenderer) spriteRenderer->color.a = a;
}

void Invisibleskill::SwitchOn() {
  // A new tag would overwrite the dying one, which Enemy::Die relies on to run once.
  if (!target || OwnerDying()) return;
  SetAlpha(0.6f);
  target->SetTag(tags::InvisableEnemy);
}

void Invisibleskill::SwitchOff() {
  // Likewise, a dying owner must not get its plain enemy tag back.
  if (!target || OwnerDying()) return;
  SetAlpha(1);
  target->SetTag(tags::Enemy);
}

// Repeated each frame because Enemy::HitFlash writes the owner's normal alpha back when a flash
// ends.
void Invisibleskill::AtOwner() { SetAlpha(0.6f); }

// ---- lure --------------------------------------------------------------------------------

void AttractSkill::Lure(float sign) {
  // A sign of 1 puts the lure on and -1 takes it off: a movedistance of 350 drops to 250, then
  // gets its 100 back. The steps are relative, so what walking or other effects change in between
  // is kept.
  if (!target) return;
  // Read afresh each time: at death the owner loses its path follower and its animation.
  if (PathFollower* path = target->GetComponent<PathFollower>(); path && !path->pendingDestroy())
    path->movedistance -= sign * 100;
  // EnemyDefault::Update adds this into Removespeed, so the slowdown shows from its next update.
  if (EnemyDefault* d = target->GetComponent<EnemyDefault>()) d->addspeed -= sign * 0.3f;
  if (GifScriptNoDestroy* gif = target->GetComponent<GifScriptNoDestroy>(); gif && !gif->pendingDestroy())
    if (!gif->statuses.empty()) gif->statuses[0].Latetime += sign * 0.05f;
}

void AttractSkill::SwitchOn() { Lure(1); }
void AttractSkill::SwitchOff() { Lure(-1); }

// ---- armour ------------------------------------------------------------------------------

void whiteSkill::Start() {
  if (!target && object().parent()) target = object().parent();
  // Must come before the base Start: this skill starts on, and SwitchOn does nothing without
  // `owner_`.
  if (target) owner_ = target->GetComponent<EnemyDefault>();
  AuraSkill::Start();
}

void whiteSkill::SwitchOn() {
  if (!owner_) return;
  // Defence counts in percent: from 20 to 80, a type 1 hit of 100 falls from 80 to 20.
  owner_->defance += 60;
  owner_->magicdefance += 60;
  owner_->damage += 100;
}

void whiteSkill::SwitchOff() {
  if (!owner_) return;
  // Subtracts the amounts SwitchOn added instead of restoring saved values, so changes made by
  // other effects meanwhile survive.
  owner_->defance -= 60;
  owner_->magicdefance -= 60;
  owner_->damage -= 100;
}

// The derived lists below name the shared fields again, so a new shared field meant for data files
// has to be added to each list that needs it.
TD_FIELDS_OF(AuraSkill, Behaviour)
  TD_FIELD(target) TD_FIELD(continuetime) TD_FIELD(CDtime) TD_FIELD(isskilling) TD_FIELD(posi)
  TD_FIELD(gameData) TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

TD_FIELDS_OF(DefSkill, AuraSkill)
  TD_FIELD(target) TD_FIELD(continuetime) TD_FIELD(CDtime) TD_FIELD(isskilling) TD_FIELD(posi)
  TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(fighters) TD_FIELD(gameData) TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

TD_FIELDS_OF(CureSkill, AuraSkill)
  TD_FIELD(target) TD_FIELD(healAmount) TD_FIELD(healInterval) TD_FIELD(continuetime) TD_FIELD(CDtime)
  TD_FIELD(enemys) TD_FIELD(isskilling) TD_FIELD(posi) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(gameData)
  TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

TD_FIELDS_OF(Invisibleskill, AuraSkill)
  TD_FIELD(target) TD_FIELD(continuetime) TD_FIELD(CDtime) TD_FIELD(isskilling) TD_FIELD(posi)
  TD_FIELD(spriteRenderer) TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

TD_FIELDS_OF(AttractSkill, AuraSkill)
  TD_FIELD(target) TD_FIELD(continuetime) TD_FIELD(CDtime) TD_FIELD(isskilling) TD_FIELD(posi)
  TD_FIELD(gameData) TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

TD_FIELDS_OF(whiteSkill, AuraSkill)
  TD_FIELD(target) TD_FIELD(continuetime) TD_FIELD(CDtime) TD_FIELD(isskilling) TD_FIELD(posi)
  TD_FIELD(gameData) TD_FIELD(BuffUIPrefab)
TD_FIELDS_END

}  // namespace td
