#pragma once
// An enemy unit's two records: `EnemyDefault` (its stats and the row of status icons above it)
// and `Enemy` (damage intake, hit flash, death, the end of the path, and its fighting: melee blows
// on the fighter that holds it, magic shots at fighters in reach, and skills cast at towers).
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/match/GameData.h"
#include "game/presentation/GifScriptNoDestroy.h"
#include "game/presentation/UnitRecord.h"

namespace td {

class Enemy;

class EnemyDefault : public UnitRecord {
 public:
  float Speed = 0;
  float addspeed = 0;
  float Removespeed = 0;
  float PopulationAddHealth = 0;
  float BasicmaxHealth = 0;
  float maxHealth = 0;
  float currentHealth = 0;
  float defance = 0;
  float magicdefance = 0;
  float damage = 0;
  int damageType = 1;
  float attackSpeed = 0;
  float attackRange = 0;
  int state = 0;
  std::vector<Ref<Object>> BuffUI;  // status icons, front first
  Vec3 uiposition{0, 0.7f, 0};
  Vec3 uioffsetposition{0.25f, 0, 0};
  Vec3 startuiposition;
  Ref<Enemy> enemy;
  Ref<GameData> gameData;
  bool beblock = false;
  Ref<Object> blocktarget;
  bool isdizzy = false;
  float skillCD = 0;
  float skillRange = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Recomputes where the icon row starts from the number of icons now in it.
  void setposition();
  // Drops icons that are gone and lays out the rest above the enemy.
  void SortingBuffUI();

  // A fighter holds it.
  bool HeldInPlace() const override { return beblock; }
  // An enemy that does not walk forward never reaches the base and never lets its wave end.
  void ValidateData(std::vector<DataProblem>& problems) const override;

  TD_REFLECT(EnemyDefault)
};

class Enemy : public Behaviour {
 public:
  Ref<Slider> healthSlider;
  int dieMoney = 1;
  Ref<GameData> gameData;
  Ref<EnemyDefault> enemyDefault;
  bool isfighting = false;
  bool canFight = false;
  std::vector<SpriteRef> DieSprite;
  Ref<SpriteRenderer> spriteRenderer;
  float DieLatetime = 0;
  Ref<GifScriptNoDestroy> gifScriptNoDestroy;
  Ref<Object> longtarget;
  Ref<Object> projectilePrefab;
  Ref<Object> firePoint;
  Ref<Object> skilltarget;
  Ref<Object> skillPrefab;
  bool isskillEnemy = false;
  float originalAlpha = 1;
  // The running skill animation (on the animation behaviour); stopped at death.
  RoutineHandle skillCoroutine;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  // One hit; returns the damage actually taken after the defence for its type.
  float TakeDamage(float damage, int damageType);
  // The same with the fraction `ignoreRate` (0..1) of the defence ignored.
  float ignoreDefenceTakeDamage(float damage, int damageType, float ignoreRate);
  // Starts the death; later calls do nothing.
  void Die();
  // Called every frame while a fighter holds this melee enemy: strikes once it stands close.
  void Fight();
  // One blow on the holding fighter, one shot at the long-range target, one cast at the tower.
  void Attack();
  void LongAttack();
  void Skill();
  // The nearest living fighter strictly within `attackRange`; the nearest tower, at any distance.
  void LongFindNewTarget();
  void SkillFindNewTarget();

  Routine FightRoutine();
  Routine LongFightRoutine();
  Routine SkillRoutine();

  TD_REFLECT(Enemy)

 private:
  float Intake(float reduced);
  Routine HitFlash();
  Routine DieFrames();
  bool ClockStopped() const { return gameData && gameData->isclock; }
  // Not held within reach any more, frozen by the clock stop, casting, or without animation.
  bool MeleeFightOver() const;
  // Creates `prefab` at the fire point, turned toward `at`.
  Object* Launch(const Object& prefab, const Object& at);
};

}  // namespace td
