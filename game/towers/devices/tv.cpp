#include "game/towers/devices/tv.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/enemies/Enemy.h"
#include "game/fighters/FighterSlots.h"
#include "game/match/SceneNames.h"

namespace td {

GameData* TVTower::Match() const {
  if (gameData) return gameData.get();
  return Default ? Default->gameData.get() : nullptr;
}

void TVTower::Update() {
  StandardTower::Update();
  if (Suspended()) return;
  if (GameData* g = Match(); g && g->ispreparing) fighter_slots::Reanchor(fighters, object().position());
}

void TVTower::Attack() {
  if (!ProjPrefab || !Default) return;
  FireShot(ProjPrefab, Default->damage, 1, true);
  Default->TotaldamageShow = Default->Totaldamage;
  Default->AttackCount += 1;
}

int TVTower::AddToFirstEmptySlot(Object* fighter) { return fighter_slots::AddToFirstEmptySlot(fighters, fighter); }

void TVTower::Skill() {
  if (!fighterPrefab || !Default) return;
  // With all three places taken the summon is undone at once; a fighter made and removed within
  // the step would never be seen, so none is made. The energy stays full and the next shot tries
  // again.
  if (!fighter_slots::HasEmptySlot(fighters)) return;
  // Made out of sight; its first frame takes it home.
  Object* f = Instantiate(*fighterPrefab, Vec3{100, 100, 100}, 0);
  const int slot = AddToFirstEmptySlot(f);
  auto* routine = f->GetComponent<TVfighter>();
  routine->startposition = fighter_slots::Place(object().position(), slot);
  Default->CD = 0;
  routine->towerDefault = Default;
  if (auto* record = f->GetComponent<FighterDefault>()) {
    record->towerDefault = Default;
    record->MaxHealth = static_cast<float>(fighterMaxhealth);
    record->basicmagicdefence = Default->magic / 10;
    record->basicdamage = Default->MagicSkilldamage;  // the explosion's base damage
  }
}

void TVTower::OnDestroy() { fighter_slots::DestroyAll(fighters); }

void TVProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void TVProjectile::Hit(Object& enemy) {
  Destroy(&object());
  if (iscrit) ShowCrit(enemy);
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    ApplyItems(enemy);
    float taken = DealDamage(*e);
    if (towerDefault) towerDefault->Totaldamage += taken;
  }
  PlayHitEffects();
}

void TVfighter::AfterStep() {
  if (fighterDefault && fighterDefault->health <= 0) Boom();
}

void TVfighter::Boom() {
  if (object().pendingDestroy()) return;
  // The enemies as they are now: the blast may kill some and change their tags.
  const std::vector<Object*> enemies = FindGameObjectsWithTag(tags::Enemy);
  const Vec3 here = object().position();
  if (Bomb) Instantiate(*Bomb, here, 0);
  float d = fighterDefault ? fighterDefault->damage : 0;
  if (towerDefault) d = RollCrit(*towerDefault, d).value;
  for (Object* e : enemies) {
    if (Distance2D(e->position(), here) >= kBlastRadius) continue;
    Enemy* enemy = e->GetComponent<Enemy>();
    if (!enemy) continue;
    float taken = enemy->TakeDamage(d, 2);
    if (towerDefault) {
      towerDefault->Totaldamage += taken;
      towerDefault->TotaldamageShow = towerDefault->Totaldamage;
      if (addbufftoEnemy) {
        addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
        addbufftoEnemy->Addbuff(e);
      }
    }
  }
  if (boomSound) engine().audio().PlayClipAtPoint(boomSound, here);
  Destroy(&object());
}

TD_FIELDS_OF(TVTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(fighterPrefab) TD_FIELD(fighters) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(fighterMaxhealth)
  TD_FIELD(gameData)
TD_FIELDS_END

TD_FIELDS_OF(TVProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

TD_FIELDS_OF(TVfighter, StandardFighter)
  TD_FIELD(fighterDefault) TD_FIELD(towerDefault) TD_FIELD(target) TD_FIELD(isfighting) TD_FIELD(isblock)
  TD_FIELD(newSprite) TD_FIELD(spriteRenderer) TD_FIELD(Bomb) TD_FIELD(boomSound) TD_FIELD(collider2d)
  TD_FIELD(rb2d) TD_FIELD(startposition) TD_FIELD(gameData) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
