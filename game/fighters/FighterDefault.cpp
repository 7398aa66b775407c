/*
 * Keeps a summoned fighter's numbers current and carries it from full health to removal. Start
 * builds the panel and badge, fills the health and launches RefreshLoop, which recomputes the
 * stats from their basic values. Blows enter through TakeDamage, which lowers the health and calls
 * Die once it is used up. Die leaves either the fighter's own routine or DeathFrames to finish,
 * and OnDestroy then removes the panel and badge.
 */
#include "game/fighters/FighterDefault.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "engine/physics/physics.h"
#include "game/fighters/FighterStar.h"
#include "game/fighters/StandardFighter.h"
#include "game/fighters/fighterproperty.h"
#include "game/match/SceneNames.h"

namespace td {

void FighterDefault::Start() {
  if (!gameData) gameData = engine().assets().Get<GameData>(names::GameData);
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  Camera* cam = Camera::main();
  // The stand-in camera of a stage without one belongs to no object; keep links to real ones only.
  if (cam && !cam->isBuiltIn()) mainCamera = cam;
  if (Object* c = FindObject(names::propertyCanvas)) propertyCanvas = c;

  if (propertyUIPrefab) {
    Vec3 at = cam ? cam->WorldToScreenPoint(Vec3{8, 2, 0}) : Vec3{8, 2, 0};
    propertyUI = Instantiate(*propertyUIPrefab, at, object().rotation(), propertyCanvas.get());
    // The panel switches itself off in its Awake, so the search passes true to reach inactive
    // objects too.
    if (auto* panel = propertyUI->GetComponentInChildren<fighterproperty>(true)) panel->SetTarget(&object());
    propertyUI->SetActive(false);
  }
  if (fighterStarPrefab) {
    fighterStar = Instantiate(*fighterStarPrefab, object().position() + Vec3{0, FighterStar::kAbove, 0}, 0);
    if (auto* star = fighterStar->GetComponent<FighterStar>()) {
      star->target = &object();
      star->towerDefault = towerDefault;
    }
  }
  // MaxHealth must be set by now: Summon writes it right after Instantiate, before this first
  // frame.
  health = MaxHealth;
  if (healthSlider) {
    healthSlider->maxValue = MaxHealth;
    healthSlider->value = MaxHealth;
  }
  StartRoutine(RefreshLoop());
}

void FighterDefault::RefreshStats() {
  // SummonRate is a fraction: with 0.2, a striker of basicdamage 50 gets 50 * 1.2 = 60. Starting
  // from the basic value each time keeps repeated passes from compounding. Without a tower the
  // share is 0, and a type other than the two below keeps its stats untouched.
  const float s = towerDefault ? towerDefault->SummonRate : 0;
  if (fighterType == kStriker) {
    damage = basicdamage * (s + 1);
    defence = basicdefence;
    magicdefence = basicmagicdefence;
  } else if (fighterType == kTank) {
    damage = basicdamage;
    defence = basicdefence * (s + 1);
    magicdefence = basicmagicdefence * (s + 1);
  }
}

Routine FighterDefault::RefreshLoop() {
  while (true) {
    RefreshStats();
    co_await Wait(0.5);
  }
}

void FighterDefault::ShowHealth() {
  if (healthSlider) healthSlider->value = health;
}

void FighterDefault::UnmirrorHealthBar() {
  if (!healthSlider) return;
  // The fighter turns by mirroring its scale; the bar's branch is mirrored back, so the bar
  // always drains from the right. Only a turn needs it.
  const bool mirrored = object().localScale.x < 0;
  // Acts only on a change of side, so the climb through the parents is not repeated every frame.
  if (mirrored == barMirrored_) return;
  barMirrored_ = mirrored;
  Object* branch = &healthSlider->object();
  while (branch->parent() && branch->parent() != &object()) branch = branch->parent();
  // The climb ended at a root, so the bar does not hang below this fighter and its mirroring does
  // not affect it.
  if (branch->parent() != &object()) return;
  const float sign = mirrored ? -1.f : 1.f;
  // A fighter scale of -1 times a branch scale of -1 gives +1 on screen; fabs keeps the branch's
  // own size whatever its sign was.
  branch->localScale.x = sign * std::fabs(branch->localScale.x);
}

void FighterDefault::Update() { ShowHealth(); }

void FighterDefault::LateUpdate() { UnmirrorHealthBar(); }

float FighterDefault::TakeDamage(float d, int type) {
  float r = d;
  // Defences are percentages, and a type other than 1 or 2 ignores both. A blow of 100 against
  // defence 95 gives r = 5, yet the health drops by 10 while 5 is returned.
  if (type == 2) r = d * (1 - magicdefence / 100);
  else if (type == 1) r = d * (1 - defence / 100);
  health -= std::max(r, d / 10);
  ShowHealth();
  if (health <= 0) Die();
  return r;
}

void FighterDefault::Die() {
  // The tag doubles as the "already dying" flag: further blows still reach Die with health below
  // zero, and this stops a second DeathFrames from starting.
  if (object().tag() == tags::Dyingfighter) return;
  object().SetTag(tags::Dyingfighter);
  auto* routine = GetComponent<StandardFighter>();
  if (routine && routine->DiesByItself()) return;
  StartRoutine(DeathFrames());
  // It stops walking, holding its ground and hitting at once; what it holds stays held (and
  // keeps striking it) until the object goes.
  for (const auto& b : object().behaviours()) {
    Behaviour* other = b.get();
    // This behaviour stays because it runs DeathFrames, and the renderer because it shows them.
    // The walking routine checks pendingDestroy, so it does nothing more once marked here.
    if (other == this || ComponentCast<SpriteRenderer>(other) || ComponentCast<Collider>(other) ||
        ComponentCast<Body>(other))
      continue;
    Destroy(other);
  }
}

Routine FighterDefault::DeathFrames() {
  // With no death sprites the loop is skipped and the object is destroyed as soon as the routine
  // runs.
  for (const SpriteRef& frame : DieSprite) {
    while (Frozen()) co_await NextFrame();
    if (spriteRenderer) spriteRenderer->sprite = frame;
    co_await Wait(DieLatetime);
  }
  Destroy(&object());
}

void FighterDefault::OnTap() {
  if (propertyUI) propertyUI->SetActive(!propertyUI->activeSelf());
}

// The panel hangs under the canvas and the badge has no parent, so neither would vanish along with
// the fighter.
void FighterDefault::OnDestroy() {
  if (propertyUI) Destroy(propertyUI.get());
  if (fighterStar) Destroy(fighterStar.get());
}

TD_FIELDS_OF(FighterDefault, FighterRecord)
  TD_FIELD(Effect) TD_FIELD(towerDefault) TD_FIELD(healthSlider) TD_FIELD(damage) TD_FIELD(basicdamage)
  TD_FIELD(damageType) TD_FIELD(defence) TD_FIELD(basicdefence) TD_FIELD(magicdefence)
  TD_FIELD(basicmagicdefence) TD_FIELD(attackSpeed) TD_FIELD(speed) TD_FIELD(MaxHealth) TD_FIELD(health)
  TD_FIELD(DieSprite) TD_FIELD(propertyUI) TD_FIELD(propertyUIPrefab) TD_FIELD(mainCamera)
  TD_FIELD(propertyCanvas) TD_FIELD(fighterStarPrefab) TD_FIELD(fighterStar) TD_FIELD(spriteRenderer)
  TD_FIELD(fighterType) TD_FIELD(gameData) TD_FIELD(DieLatetime)
TD_FIELDS_END

}  // namespace td
