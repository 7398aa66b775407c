#pragma once
// A fighter's stats and life: the damage it takes (never less than a tenth of a blow, whatever
// its defence), its death under the tag "Dyingfighter", the Summon bond's share of its tower
// raising its damage or its defences, its health bar, its star badge and its information panel.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/enemies/FighterRecord.h"
#include "game/match/GameData.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class FighterStar;
class fighterproperty;

class FighterDefault : public FighterRecord {
 public:
  // What the Summon bond raises.
  static constexpr int kTank = 1;     // its defences
  static constexpr int kStriker = 2;  // its damage

  std::string Effect;  // the last line of the information panel
  Ref<TowerDefault> towerDefault;  // the summoning tower, set by it
  Ref<Slider> healthSlider;
  float damage = 0;
  float basicdamage = 0;
  int damageType = 1;
  float defence = 0;
  float basicdefence = 0;
  float magicdefence = 0;
  float basicmagicdefence = 0;
  float attackSpeed = 2;
  float speed = 0;
  float MaxHealth = 0;
  float health = 0;
  std::vector<SpriteRef> DieSprite;
  Ref<Object> propertyUI;
  Prefab<fighterproperty> propertyUIPrefab;
  Ref<Camera> mainCamera;
  Ref<Object> propertyCanvas;
  Prefab<FighterStar> fighterStarPrefab;
  Ref<Object> fighterStar;
  Ref<SpriteRenderer> spriteRenderer;
  int fighterType = 0;
  Ref<GameData> gameData;
  float DieLatetime = 0;

  // Its panel and star badge appear, it starts at full health and its stats follow the bond.
  void Start() override;
  // The health bar shows the health.
  void Update() override;
  // The bar is kept the right way round once the fighter has turned this frame.
  void LateUpdate() override;
  void OnTap() override;      // shows or hides the panel
  void OnDestroy() override;  // the panel and the badge go with the fighter

  // One blow, shot or blast; returns the damage after defence (the health may lose more: the
  // tenth of the raw damage every fighter loses at least).
  float TakeDamage(float damage, int damageType) override;
  // Tags it "Dyingfighter" and lets it die its way; later calls do nothing.
  void Die();
  // One pass of the Summon bond's refresh (the routine runs it every half second).
  void RefreshStats();

  TD_REFLECT(FighterDefault)

 private:
  Routine RefreshLoop();
  Routine DeathFrames();
  void ShowHealth();
  void UnmirrorHealthBar();
  bool Frozen() const { return gameData && gameData->isclock; }
  bool barMirrored_ = false;  // the bar's branch is mirrored back
};

}  // namespace td
