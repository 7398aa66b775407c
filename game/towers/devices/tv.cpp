/*
 * Shoots physical bullets and sends out fighters that end in a blast. A bullet adds its damage to
 * Totaldamage only, and the tower's next Attack copies that sum to TotaldamageShow, while the
 * blast updates both itself. Skill hands the fighter its stats when it is summoned; AfterStep then
 * watches its health and calls Boom once it is used up.
 */
#include "game/towers/devices/tv.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/enemies/Enemy.h"
#include "game/match/SceneNames.h"

namespace td {

void TVTower::Attack() {
  if (!ProjPrefab || !Default) return;
  FireShot(ProjPrefab, Default->damage, 1, true);
  Default->TotaldamageShow = Default->Totaldamage;
  Default->AttackCount += 1;
}

void TVTower::Skill() {
  int slot = 0;
  Object* f = Summon(fighterPrefab.get(), slot);
  // No fighter was placed, so there is no record to fill.
  if (!f) return;
  if (auto* record = f->GetComponent<FighterDefault>()) {
    // A tenth of the tower's magic becomes the fighter's magic defence: 50 gives 5.
    record->basicmagicdefence = Default->magic / 10;
    record->basicdamage = Default->MagicSkilldamage;  // the explosion's base damage
  }
}

void TVProjectile::Awake() {
  StandardProjectile::Awake();
  if (addbufftoEnemy) addbufftoEnemy->towerDefault = towerDefault;
}

void TVProjectile::Hit(Object& enemy) {
  Destroy(&object());
  if (iscrit) ShowCrit(enemy);
  if (Enemy* e = enemy.GetComponent<Enemy>()) {
    // Items go on before the damage, so their effects are already there when the blow is worked
    // out; the blast does it the other way round.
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
  // A fighter already marked for destruction may be asked again, and without this test it would
  // deal its blast twice.
  if (object().pendingDestroy()) return;
  // The enemies as they are now: the blast may kill some and change their tags.
  const std::vector<Object*> enemies = FindGameObjectsWithTag(tags::Enemy);
  const Vec3 here = object().position();
  if (Bomb) Instantiate(*Bomb, here, 0);
  float d = fighterDefault ? fighterDefault->damage : 0;
  // Rolled once before the loop, so a crit counts for every enemy in the blast or for none.
  if (towerDefault) d = RollCrit(*towerDefault, d).value;
  for (Object* e : enemies) {
    // An enemy at exactly kBlastRadius is outside.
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
