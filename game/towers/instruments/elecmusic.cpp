/*
 * Links a tower to the musicians it summons through the tower's AttackEvent list. Skill creates a
 * musician and hands it its sprite and tower, and the musician's Start uses both and adds itself
 * to the list. From then on the tower's Attack cues it, and a routine fires its shot after a
 * delay. The musician copies the tower's target every frame, so both aim at the same enemy.
 */
#include "game/towers/instruments/elecmusic.h"

#include <cmath>

#include "engine/core/reflect_define.h"

namespace td {

namespace {
constexpr float kMusicianDefence = 20;  // both defences of every musician
}

void ElecMusicTower::Attack() {
  if (!ProjPrefab || !Default) return;
  // A copy: a musician's cue may not change who is listening, but a removed one must not matter.
  const std::vector<Ref<Object>> cued = AttackEvent;
  // A cue only starts the musician's routine, so the tower's own shot does not wait for the
  // answers.
  for (const Ref<Object>& m : cued)
    if (m && !m->pendingDestroy())
      if (auto* musician = m->GetComponent<ElecMusicfighter>()) musician->Attack();
  FireShot(ProjPrefab, Default->damage, 1, true);
  Default->TotaldamageShow = Default->Totaldamage;
  Default->AttackCount += 1;
}

// Summon writes the place it chose into slot, which then picks the sprite. When newSprite has no
// entry for that place, the musician keeps the sprite it was created with.
void ElecMusicTower::Skill() {
  int slot = 0;
  Object* f = Summon(fighterPrefab.get(), slot);
  if (!f) return;
  if (auto* musician = f->GetComponent<ElecMusicfighter>()) {
    if (slot < static_cast<int>(newSprite.size())) musician->newSprite = newSprite[slot];
    musician->elecMusicTower = this;
  }
  if (auto* record = f->GetComponent<FighterDefault>()) {
    record->basicdamage = Default->MagicSkilldamage;
    record->basicmagicdefence = kMusicianDefence;
    record->basicdefence = kMusicianDefence;
  }
}

void ElecMusicProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void ElecMusicfighter::Start() {
  // The size without its sign, so a template mirrored at -0.8 still gives 0.8 for facing right and
  // -0.8 for facing left.
  look_ = std::fabs(object().localScale.x);
  StandardFighter::Start();
  if (fighterDefault) {
    // Its first death frame shows this very musician.
    auto& frames = fighterDefault->DieSprite;
    if (frames.empty()) frames.push_back(newSprite);
    else frames[0] = newSprite;
  }
  if (spriteRenderer) spriteRenderer->sprite = newSprite;
  if (elecMusicTower) {
    // Musicians that are gone leave the cue list as new ones join, so it never grows past three.
    auto& cue = elecMusicTower->AttackEvent;
    std::erase_if(cue, [](const Ref<Object>& m) { return !m; });
    cue.push_back(&object());
  }
}

void ElecMusicfighter::Update() {
  if (pendingDestroy()) return;
  // Refreshed before the early returns below, so a shot already waiting in AttackRoutine sees the
  // current target even while the musician is suspended.
  target = elecMusicTower ? elecMusicTower->target.get() : nullptr;
  if (Suspended()) return;
  // While preparing, health is refilled and the place restored every frame.
  if (Preparing()) {
    if (fighterDefault) fighterDefault->health = fighterDefault->MaxHealth;
    object().SetPosition(startposition);
    return;
  }
  // Only the horizontal difference is passed on, so a target's height has no effect on the facing.
  if (target) FlipBasedOnMovement(Vec3{target->position().x - object().position().x, 0, 0});
}

void ElecMusicfighter::Attack() {
  if (fighterDefault && towerDefault) fighterDefault->basicdamage = towerDefault->MagicSkilldamage;
  StartRoutine(AttackRoutine());
}

Routine ElecMusicfighter::AttackRoutine() {
  // The delay is the attack speed times 0.1 s: faster towers cue a slower answer.
  co_await Wait(towerDefault ? towerDefault->attackSpeed * 0.1 : 0.0);
  // Checked after the wait because the target can change or vanish during it; a cue that ends here
  // adds no attack.
  if (!projpreferb || !target) co_return;
  const Vec3 here = object().position(), there = target->position();
  const float angle = std::atan2(there.y - here.y, there.x - here.x) * kRadToDeg;
  Object* o = Instantiate(*projpreferb, here, angle);
  auto* shot = o->GetComponent<StandardProjectile>();
  if (!shot) co_return;
  shot->towerDefault = towerDefault;
  if (towerDefault) towerDefault->TotaldamageShow = towerDefault->Totaldamage;
  shot->SetTarget(target.get());
  shot->damageType = 2;
  shot->iscrit = false;
  shot->damage = fighterDefault ? fighterDefault->damage : 0;
  // The roll changes only the damage; iscrit stays false even when it crits.
  if (towerDefault && towerDefault->CanSkillCrit) shot->damage = RollCrit(*towerDefault, shot->damage).value;
  // Answers count as the tower's attacks too: one tower shot answered by three musicians adds 4.
  if (towerDefault) towerDefault->AttackCount += 1;
}

TD_FIELDS_OF(ElecMusicTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab) TD_FIELD(fighterPrefab)
  TD_FIELD(fighters) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(fighterMaxhealth) TD_FIELD(gameData)
  TD_FIELD(newSprite) TD_FIELD(AttackEvent)
TD_FIELDS_END

TD_FIELDS_OF(ElecMusicProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

TD_FIELDS_OF(ElecMusicfighter, StandardFighter)
  TD_FIELD(elecMusicTower) TD_FIELD(fighterDefault) TD_FIELD(towerDefault) TD_FIELD(target) TD_FIELD(isfighting)
  TD_FIELD(newSprite) TD_FIELD(spriteRenderer) TD_FIELD(collider2d) TD_FIELD(rb2d) TD_FIELD(startposition)
  TD_FIELD(gameData) TD_FIELD(projpreferb)
TD_FIELDS_END

}  // namespace td
