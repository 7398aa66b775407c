#pragma once
// A tower piece's stats record: configured base values, the contributions that items, bonds and
// effects write into it, the effective stats recomputed from both every half second, its energy
// counter, its damage bookkeeping and its own information panel and energy bar.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/enemies/TowerTarget.h"
#include "game/match/GameData.h"

namespace td {

class TowerDefault : public TowerTarget {
 public:
  std::string towername;
  std::string skilleffect;
  Ref<GameData> gameData;
  int Star = 1;
  bool isDown = true;
  // beBan (banned by an enemy skill) is the enemies' view of the tower
  float basicdamage = 0;
  float damage = 0;
  float AddBuffdamage = 0;
  int damageType = 1;
  float basicmagic = 0;
  float magic = 0;
  float AddBuffmagic = 0;
  float attackSpeed = 0;
  float AddBuffattackSpeed = 0;
  float AddSheepSpeed = 0;
  // BasicattackSpeed (attacks per second before contributions) is too
  float BondSpeedAdd = 0;
  int AttackCount = 0;
  float PianoSpeedAdd = 0;
  float attackRange = 5;
  int CD = 0;
  int MAXCD = 0;
  int GunMAXCD = 0;
  int BasicattackCDAdd = 0;
  int attackCDAdd = 0;
  int BuffattackCDAdd = 0;
  float SkilldamageRate = 0;
  bool CanSkillCrit = false;
  bool BuffCanSkillCrit = false;
  float PsySkilldamage = 0;
  float MagicSkilldamage = 0;
  float CritRate = 0;
  float BasicCritRate = 0;
  float AddBuffcrit = 0;
  float CritDamageRate = 0;
  float BasicCritDamageRate = 0;
  float AddBuffCritDamageRate = 0;
  std::vector<std::string> bondname;
  int sellmoney = 0;
  bool SkillReady = false;
  bool isAutoskill = false;
  float Totaldamage = 0;
  float TotaldamageShow = 0;
  Ref<Object> levelUIPrefab;
  Ref<Object> propertyUI;
  Ref<Object> levleUI;
  Ref<Object> propertyUIPrefab;
  Ref<Object> PreferbCanvas;
  Ref<Object> propertyCanvas;
  std::vector<Ref<Object>> Buff;
  std::vector<Ref<Object>> specialBuffs;
  Ref<Camera> mainCamera;
  int sheepnum = 0;
  float SolarBondamageAdd = 0;
  float SolarBondmagicAdd = 0;
  float SolarBondspeedAdd = 0;
  float elecdamage = 0;
  float elecspeed = 0;
  float eleccrit = 0;
  float elecmagic = 0;
  float MassacreDamageRate = 0;
  float BoudMagicAdd = 0;
  float BigkillerIgnoreRate = 0;
  float BigkillerIgnoreCritRate = 0;
  float SummonRate = 0;
  int EnemynumInRange = 0;
  float TimerDamageAdd = 0;
  float SniperDamageAdd = 0;
  int GunMaxCDAdd = 0;
  bool isGun = false;
  bool isAutoGun = false;
  float GunDamageAdd = 0;
  int GunRelodingAdd = 0;
  float FireDamageRate = 0;
  bool isUpdateTotaldamage = false;  // the one-second reset of Totaldamage is waiting
  float InstrumentDamageAdd = 0;
  float InstrumentMagicAdd = 0;
  float InstrumentAttackSpeedAdd = 0;
  int InstrumentCdAdd = 0;
  float ShootBondDamageAdd = 0;
  float ControllerTimeAdd = 0;
  float ControllerForceAdd = 0;
  float ControllerRateAdd = 0;

  void Start() override;
  void Update() override;     // wave bookkeeping
  void OnTap() override;      // toggles the information panel
  void OnDestroy() override;  // the panel and the bar go with the tower
  void OnDisable() override;

  // One pass of the effective-stat recompute (the routine runs it every 0.5 s).
  void Recompute();
  // Counts the enemies strictly inside the range and refreshes the Timer bond share.
  void FindEnmyInRange();

  TD_REFLECT(TowerDefault)

 private:
  Routine RecomputeLoop();
  Routine ResetTotaldamage();
};

}  // namespace td
