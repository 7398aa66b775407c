/*
 * Summons melee fighters and drives their fights. The tower's Skill links each new fighter to its
 * tower and sets its base stats; MayGoFor refuses every enemy without that link. WithTarget walks
 * the fighter up, claims the enemy through blocktarget and starts FightRoutine, which calls Attack
 * on each blow signal from the animation. isfighting keeps a second routine from starting, and
 * isblock lets the running one continue.
 */
#include "game/towers/planets/earth.h"

#include "engine/core/reflect_define.h"
#include "game/enemies/Enemy.h"
#include "game/fighters/FighterSlots.h"
#include "game/presentation/GifScriptNoDestroy.h"

namespace td {

void EarthTower::Attack() {
  if (!ProjPrefab || !Default) return;
  Default->TotaldamageShow = Default->Totaldamage;
  FireShot(ProjPrefab, Default->damage, 1, true);
  Default->AttackCount += 1;
}

bool EarthTower::ContainsNull(const std::vector<Ref<Object>>& list) { return fighter_slots::HasEmptySlot(list); }

void EarthTower::Skill() {
  int slot = 0;
  Object* f = Summon(fighterPrefab.get(), slot);
  if (!f) return;
  if (auto* routine = f->GetComponent<Earthfighter>()) routine->earthTower = this;
  if (auto* record = f->GetComponent<FighterDefault>()) {
    record->basicdamage = Default->PsySkilldamage;
    // Magic of 70 gives a defence of 10, while magic defence is a fixed 10 whatever the tower's
    // stats.
    record->basicdefence = Default->magic / 7;
    record->basicmagicdefence = 10;
  }
}

void EarthProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void Earthfighter::Start() {
  StandardFighter::Start();
  gifScriptNoDestroy = GetComponent<GifScriptNoDestroy>();
}

bool Earthfighter::MayGoFor(const Object& enemy) const {
  if (!earthTower || !towerDefault) return false;
  // Measured from the tower, not from the fighter, so walking never widens the area it may hunt
  // in; an enemy exactly at the range still counts.
  return Distance2D(enemy.position(), earthTower->object().position()) <= towerDefault->attackRange;
}

bool Earthfighter::InReach() const {
  return target && Distance2D(object().position(), target->position()) < kReach;
}

void Earthfighter::WithTarget() {
  if (isfighting) {
    Pose(kHold);
  } else {
    Pose(kWalk);
    WalkToward(target->position());
  }
  if (!InReach()) return;
  // Set before the routine starts, as its loop tests isblock and would otherwise end without a
  // blow.
  isblock = true;
  if (!isfighting) StartRoutine(FightRoutine());
  auto* held = target->GetComponent<EnemyDefault>();
  if (!held) return;
  if (!held->blocktarget) held->blocktarget = &object();
  // Someone else holds it already: find an enemy of its own.
  if (held->blocktarget.get() != &object()) FindNearestToEndTarget();
}

Routine Earthfighter::FightRoutine() {
  isfighting = true;
  while (InReach() && isblock && !(gameData && gameData->isclock)) {
    // The wait also ends when the target gets out of reach or there is no animation script, so the
    // fight cannot hang on a blow frame that never comes.
    co_await Until([this] { return !gifScriptNoDestroy || gifScriptNoDestroy->canattack || !InReach(); });
    if (!gifScriptNoDestroy || !InReach()) break;
    Attack();
    // One signal pays for one blow; left true, it would let the loop strike again at once.
    gifScriptNoDestroy->canattack = false;
    // The tower's stats may have changed since the last blow.
    if (fighterDefault && towerDefault) {
      fighterDefault->basicdamage = towerDefault->PsySkilldamage;
      fighterDefault->basicdefence = towerDefault->magic / 7;
    }
  }
  // Both ways out of the loop pass here; a flag left up would keep WithTarget from walking or
  // starting another fight.
  isfighting = false;
}

void Earthfighter::Attack() {
  if (!target || !fighterDefault || !towerDefault) return;
  // The fighter supplies the damage and the tower the crit stats. The total grows by what
  // TakeDamage returns, not by the rolled value.
  const float value = RollCrit(*towerDefault, fighterDefault->damage).value;
  if (Enemy* enemy = target->GetComponent<Enemy>()) {
    towerDefault->Totaldamage += enemy->TakeDamage(value, 1);
    towerDefault->TotaldamageShow = towerDefault->Totaldamage;
  }
  if (addbufftoEnemy) {
    addbufftoEnemy->specialBuffs = towerDefault->specialBuffs;
    addbufftoEnemy->Addbuff(target.get());
  }
}

TD_FIELDS_OF(EarthTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(bonus) TD_FIELD(enemyLayer) TD_FIELD(ProjPrefab)
  TD_FIELD(fighterPrefab) TD_FIELD(fighters) TD_FIELD(target) TD_FIELD(isAttacking) TD_FIELD(fighterMaxhealth)
  TD_FIELD(gameData)
TD_FIELDS_END

TD_FIELDS_OF(EarthProjectile, StandardProjectile)
  TD_INHERIT  // the standard projectile's fields, as they are
TD_FIELDS_END

TD_FIELDS_OF(Earthfighter, StandardFighter)
  TD_FIELD(earthTower) TD_FIELD(fighterDefault) TD_FIELD(towerDefault) TD_FIELD(target) TD_FIELD(isfighting)
  TD_FIELD(isblock) TD_FIELD(newSprite) TD_FIELD(spriteRenderer) TD_FIELD(gifScriptNoDestroy) TD_FIELD(collider2d)
  TD_FIELD(rb2d) TD_FIELD(startposition) TD_FIELD(gameData) TD_FIELD(addbufftoEnemy)
TD_FIELDS_END

}  // namespace td
