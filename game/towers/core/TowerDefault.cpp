/*
 * Rebuilds a tower piece's effective stats from its base values and contributions, and looks after
 * its panel and bar. Start links the match record, the canvases and the UI, then starts the
 * recompute loop, so a contribution can be written at any time and counts from the next pass.
 * Update works only in the preparation phase, where it clears the attack count at once and the
 * damage sum through a delayed routine.
 */
#include "game/towers/core/TowerDefault.h"

#include <algorithm>

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/match/SceneNames.h"
#include "game/towers/core/SkillBar.h"
#include "game/towers/core/TowerParts.h"
#include "game/towers/core/property.h"

namespace td {

void TowerDefault::Start() {
  // There is one match record per run; a piece made in code may not have been given it.
  if (!gameData) gameData = engine().assets().Get<GameData>(names::GameData);
  Camera* cam = Camera::main();
  // The stand-in camera of a stage without one belongs to no object; keep links to real ones only.
  if (cam && !cam->isBuiltIn()) mainCamera = cam;
  // A canvas found by name replaces the configured link; when none is found the configured one
  // stays.
  if (Object* c = FindObject(names::PreferbCanvas)) PreferbCanvas = c;
  if (Object* c = FindObject(names::propertyCanvas)) propertyCanvas = c;

  const float rot = object().rotation();
  if (levelUIPrefab) levleUI = Instantiate(*levelUIPrefab, object().position(), rot, PreferbCanvas.get());
  if (propertyUIPrefab) {
    // The panel's place is a fixed world point, not the tower's position, turned into screen units
    // when there is a camera. The built-in camera serves here too, although it is not kept in
    // mainCamera.
    Vec3 at = cam ? cam->WorldToScreenPoint(Vec3{8, 2, 0}) : Vec3{8, 2, 0};
    propertyUI = Instantiate(*propertyUIPrefab, at, rot, propertyCanvas.get());
  }

  if (propertyUI)
    if (auto* panel = propertyUI->GetComponentInChildren<property>(true)) panel->SetTarget(&object());
  if (levleUI)
    if (auto* bar = levleUI->GetComponentInChildren<SkillBar>(true)) {
      bar->SetTarget(&object());
      bar->Autoskill = isAutoskill;
    }
  // Hidden only after the panel has been given its tower; the first tap then opens it.
  if (propertyUI) propertyUI->SetActive(false);

  StartRoutine(RecomputeLoop());
  sheepnum = 0;
  // Worked out afresh from the bonuses on the object: one that makes a gun is enough, and a value
  // set earlier does not count.
  isGun = false;
  for (TowerBonus* b : object().GetComponents<TowerBonus>()) isGun = isGun || b->MakesGun();
}

// Effective values are rebuilt, not adjusted, so repeated passes do not add up and a contribution
// taken back leaves no trace; a direct write to damage or attackSpeed is lost at the next pass.
// With a base rate of 0.8, percent contributions of 30 and 20 and an elecspeed of 0.1, attackSpeed
// is 0.1 + 0.8 + 0.4 = 1.3.
void TowerDefault::Recompute() {
  damage = basicdamage + AddBuffdamage + SolarBondamageAdd + elecdamage + InstrumentDamageAdd;
  magic = basicmagic + AddBuffmagic + elecmagic + BoudMagicAdd + SolarBondmagicAdd + InstrumentMagicAdd;
  CritRate = BasicCritRate + AddBuffcrit + eleccrit + BigkillerIgnoreCritRate;
  CritDamageRate = BasicCritDamageRate + AddBuffCritDamageRate;
  CanSkillCrit = BuffCanSkillCrit;
  GunMAXCD = MAXCD + GunMaxCDAdd;
  // Has to follow the damage and magic sums above, which it builds on: damage 50 at a
  // SkilldamageRate of 200 gives 100.
  PsySkilldamage = damage * SkilldamageRate / 100;
  MagicSkilldamage = magic * SkilldamageRate / 100;
  attackCDAdd = BasicattackCDAdd + BuffattackCDAdd + GunRelodingAdd + InstrumentCdAdd;
  // Percent contributions add up and all apply to the base rate; elecspeed is attacks per second.
  attackSpeed = elecspeed + BasicattackSpeed +
                BasicattackSpeed *
                    (AddBuffattackSpeed + AddSheepSpeed + BondSpeedAdd + SolarBondspeedAdd + PianoSpeedAdd +
                     InstrumentAttackSpeedAdd) /
                    100;
  // Drops links that have become empty, so the list does not fill up with ended buffs; the others
  // keep their order.
  Buff.erase(std::remove_if(Buff.begin(), Buff.end(), [](const Ref<Object>& b) { return !b; }), Buff.end());
}

Routine TowerDefault::RecomputeLoop() {
  while (true) {
    Recompute();
    co_await Wait(0.5);
  }
}

void TowerDefault::Update() {
  if (!gameData || !gameData->ispreparing) return;
  AttackCount = 0;
  // Update comes here every frame of the preparation phase; the flag keeps a single reset waiting
  // at a time.
  if (!isUpdateTotaldamage) StartRoutine(ResetTotaldamage());
}

Routine TowerDefault::ResetTotaldamage() {
  isUpdateTotaldamage = true;
  co_await Wait(1);
  // Damage credited during the one-second wait is wiped as well. TotaldamageShow is left alone, so
  // the last sum can still be shown.
  Totaldamage = 0;
  isUpdateTotaldamage = false;
}

void TowerDefault::OnDisable() {
  // Deactivation ends the waiting reset; let the next preparation phase start a new one.
  isUpdateTotaldamage = false;
}

void TowerDefault::FindEnmyInRange() {
  int n = 0;
  const Vec3 here = object().position();
  engine().scene().ForEachWithTag(tags::Enemy, [&](Object& e) {
    if (Distance2D(here, e.position()) < attackRange) ++n;
  });
  EnemynumInRange = n;
  for (TowerBonus* b : object().GetComponents<TowerBonus>())
    if (std::optional<float> perEnemy = b->SkillDamagePerEnemy()) {
      // With a range of 5 and enemies at 3, 4.9 and 5 the count is 2, so a share of 1.5 per enemy
      // gives 3.
      TimerDamageAdd = *perEnemy * static_cast<float>(EnemynumInRange);
      // The first bonus that names a share decides; when none does, TimerDamageAdd keeps its
      // earlier value.
      break;
    }
}

void TowerDefault::OnTap() {
  if (propertyUI) propertyUI->SetActive(!propertyUI->activeSelf());
}

void TowerDefault::OnDestroy() {
  // Both were created under the canvases, not under the tower, so they have to be removed
  // explicitly.
  if (propertyUI) Destroy(propertyUI.get());
  if (levleUI) Destroy(levleUI.get());
}

TD_FIELDS_OF(TowerDefault, TowerTarget)
  TD_FIELD(towername) TD_FIELD(skilleffect) TD_FIELD(gameData) TD_FIELD(Star) TD_FIELD(isDown)
  TD_FIELD(beBan) TD_FIELD(basicdamage) TD_FIELD(damage) TD_FIELD(AddBuffdamage)
  TD_FIELD(damageType) TD_FIELD(basicmagic) TD_FIELD(magic) TD_FIELD(AddBuffmagic)
  TD_FIELD(attackSpeed) TD_FIELD(AddBuffattackSpeed) TD_FIELD(AddSheepSpeed)
  TD_FIELD(BasicattackSpeed) TD_FIELD(BondSpeedAdd) TD_FIELD(AttackCount) TD_FIELD(PianoSpeedAdd)
  TD_FIELD(attackRange) TD_FIELD(CD) TD_FIELD(MAXCD) TD_FIELD(GunMAXCD) TD_FIELD(BasicattackCDAdd)
  TD_FIELD(attackCDAdd) TD_FIELD(BuffattackCDAdd) TD_FIELD(SkilldamageRate) TD_FIELD(CanSkillCrit)
  TD_FIELD(BuffCanSkillCrit) TD_FIELD(PsySkilldamage) TD_FIELD(MagicSkilldamage) TD_FIELD(CritRate)
  TD_FIELD(BasicCritRate) TD_FIELD(AddBuffcrit) TD_FIELD(CritDamageRate)
  TD_FIELD(BasicCritDamageRate) TD_FIELD(AddBuffCritDamageRate) TD_FIELD(bondname)
  TD_FIELD(sellmoney) TD_FIELD(SkillReady) TD_FIELD(isAutoskill)
  TD_FIELD(Totaldamage) TD_FIELD(TotaldamageShow) TD_FIELD(levelUIPrefab)
  TD_FIELD(propertyUI) TD_FIELD(levleUI) TD_FIELD(propertyUIPrefab) TD_FIELD(PreferbCanvas)
  TD_FIELD(propertyCanvas) TD_FIELD(Buff) TD_FIELD(specialBuffs) TD_FIELD(mainCamera)
  TD_FIELD(sheepnum) TD_FIELD(SolarBondamageAdd) TD_FIELD(SolarBondmagicAdd)
  TD_FIELD(SolarBondspeedAdd) TD_FIELD(elecdamage) TD_FIELD(elecspeed) TD_FIELD(eleccrit)
  TD_FIELD(elecmagic) TD_FIELD(MassacreDamageRate) TD_FIELD(BoudMagicAdd)
  TD_FIELD(BigkillerIgnoreRate) TD_FIELD(BigkillerIgnoreCritRate) TD_FIELD(SummonRate)
  TD_FIELD(EnemynumInRange) TD_FIELD(TimerDamageAdd) TD_FIELD(SniperDamageAdd)
  TD_FIELD(GunMaxCDAdd) TD_FIELD(isGun) TD_FIELD(isAutoGun) TD_FIELD(GunDamageAdd)
  TD_FIELD(GunRelodingAdd) TD_FIELD(FireDamageRate) TD_FIELD(isUpdateTotaldamage)
  TD_FIELD(InstrumentDamageAdd) TD_FIELD(InstrumentMagicAdd) TD_FIELD(InstrumentAttackSpeedAdd)
  TD_FIELD(InstrumentCdAdd) TD_FIELD(ShootBondDamageAdd) TD_FIELD(ControllerTimeAdd)
  TD_FIELD(ControllerForceAdd) TD_FIELD(ControllerRateAdd)
TD_FIELDS_END

}  // namespace td
