#include "game/towers/instruments/elecmusic.h"

#include <cmath>

#include "engine/core/reflect_define.h"
#include "game/fighters/FighterSlots.h"

namespace td {

namespace {
constexpr float kMusicianDefence = 20;  // both defences of every musician
}

GameData* ElecMusicTower::Match() const {
  if (gameData) return gameData.get();
  return Default ? Default->gameData.get() : nullptr;
}

void ElecMusicTower::Update() {
  StandardTower::Update();
  if (Suspended()) return;
  if (GameData* g = Match(); g && g->ispreparing) fighter_slots::Reanchor(fighters, object().position());
}

void ElecMusicTower::Attack() {
  if (!ProjPrefab || !Default) return;
  // A copy: a musician's cue may not change who is listening, but a removed one must not matter.
  const std::vector<Ref<Object>> cued = AttackEvent;
  for (const Ref<Object>& m : cued)
    if (m && !m->pendingDestroy())
      if (auto* musician = m->GetComponent<ElecMusicfighter>()) musician->Attack();
  FireShot(ProjPrefab, Default->damage, 1, true);
  Default->TotaldamageShow = Default->Totaldamage;
  Default->AttackCount += 1;
}

int ElecMusicTower::AddToFirstEmptySlot(Object* fighter) {
  return fighter_slots::AddToFirstEmptySlot(fighters, fighter);
}

void ElecMusicTower::Skill() {
  if (!fighterPrefab || !Default) return;
  // With all three places taken the summon is undone at once, so none is made; the energy stays
  // full and the next shot tries again.
  if (!fighter_slots::HasEmptySlot(fighters)) return;
  // Made out of sight; its first frame takes it to its place.
  Object* f = Instantiate(*fighterPrefab, Vec3{100, 100, 100}, 0);
  const int slot = AddToFirstEmptySlot(f);
  auto* musician = f->GetComponent<ElecMusicfighter>();
  musician->startposition = fighter_slots::Place(object().position(), slot);
  if (slot < static_cast<int>(newSprite.size())) musician->newSprite = newSprite[slot];
  Default->CD = 0;
  musician->towerDefault = Default;
  musician->elecMusicTower = this;
  if (auto* record = f->GetComponent<FighterDefault>()) {
    record->towerDefault = Default;
    record->basicdamage = Default->MagicSkilldamage;
    record->basicmagicdefence = kMusicianDefence;
    record->basicdefence = kMusicianDefence;
    record->MaxHealth = static_cast<float>(fighterMaxhealth);
  }
}

void ElecMusicTower::OnDestroy() { fighter_slots::DestroyAll(fighters); }

void ElecMusicProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void ElecMusicfighter::Start() {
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
  target = elecMusicTower ? elecMusicTower->target.get() : nullptr;
  if (Suspended()) return;
  if (Preparing()) {
    if (fighterDefault) fighterDefault->health = fighterDefault->MaxHealth;
    object().SetPosition(startposition);
    return;
  }
  if (target) FlipBasedOnMovement(Vec3{target->position().x - object().position().x, 0, 0});
}

void ElecMusicfighter::Attack() {
  if (fighterDefault && towerDefault) fighterDefault->basicdamage = towerDefault->MagicSkilldamage;
  StartRoutine(AttackRoutine());
}

Routine ElecMusicfighter::AttackRoutine() {
  // The delay is the attack speed times 0.1 s: faster towers cue a slower answer.
  co_await Wait(towerDefault ? towerDefault->attackSpeed * 0.1 : 0.0);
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
  if (towerDefault && towerDefault->CanSkillCrit) shot->damage = RollCrit(*towerDefault, shot->damage).value;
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
