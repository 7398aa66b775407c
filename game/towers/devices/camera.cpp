/*
 * Attacks by drawing a line to the target and dealing the damage in the same call. Update chooses
 * the target and starts the inherited attack routine; the Attack and Skill overrides lead to
 * LaserAttack and LaserSkill, which play the sound, lay the beam with Flash and deal damage with
 * Strike. Flash, HideBeam and the FadeOutLaser routine share fade_ and laserWidth_: a set handle
 * means the line may be narrower than its real width.
 */
#include "game/towers/devices/camera.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/reflect_define.h"
#include "game/bonds/SniperBonus.h"
#include "game/enemies/Enemy.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {
constexpr float kFadeSeconds = 0.3f;
const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
}  // namespace

void CameraTower::Start() {
  StandardTower::Start();
  // A component found on the tower replaces the reference from the data; when there is none, the
  // data's reference stays.
  if (auto* own = GetComponent<AddbufftoEnemy>()) addbufftoEnemy = own;
  if (auto* b = GetComponent<SniperBonus>()) Sniper = b;
  if (laserLine) laserLine->SetEnabled(false);
}

bool CameraTower::TargetAlive() const {
  return target && !target->pendingDestroy() && target->tag() == tags::Enemy;
}

void CameraTower::Update() {
  FindNearestToEndTarget();
  if (!Default || Default->isDown) return;
  // isAttacking keeps a second routine from starting while one is still running.
  if (target && !isAttacking) StartRoutine(AttackRoutine());
  if (!target) {
    HideBeam();
    return;
  }
  if (Sniper) Sniper->target = target;
}

void CameraTower::PlayHitEffects() {
  if (hitSound) engine().audio().PlayClipAtPoint(hitSound, object().position());
}

void CameraTower::HideBeam() {
  if (!laserLine) return;
  // A fade cut short leaves the line narrowed. Its width must be restored here, or the next fade
  // would take the narrow value for the full width.
  if (fade_) {
    StopRoutine(fade_);
    fade_ = {};
    laserLine->startWidth = laserLine->endWidth = laserWidth_;
  }
  if (laserLine->enabled()) laserLine->SetEnabled(false);
}

void CameraTower::Flash(const Color& color) {
  if (!laserLine) return;
  laserLine->startColor = laserLine->endColor = color;
  // A beam still fading gives its width back before the new one shows.
  if (fade_) {
    // Must come before the new fade starts, since that reads the width from the line. A 0.4 wide
    // beam stopped after 0.15 s stands at 0.2, and the next one would begin at only 0.2.
    StopRoutine(fade_);
    laserLine->startWidth = laserLine->endWidth = laserWidth_;
  }
  laserLine->SetPosition(0, tower ? tower->position() : object().position());
  laserLine->SetPosition(1, target->position());
  if (!laserLine->enabled()) laserLine->SetEnabled(true);
  // The routine clears fade_ when it ends, but it waits at least one frame first, so this
  // assignment cannot overwrite that.
  fade_ = StartRoutine(FadeOutLaser());
}

// The callers have already checked Default and target. A SniperDamageAdd of 0.5 turns 100 into
// 150, and the tower is credited with what TakeDamage returns, not with the value sent. The item
// effects are copied from the record at each strike, so changes to them count from the next beam.
void CameraTower::Strike(float value) {
  const float withBond = value * (Default->SniperDamageAdd + 1);
  if (Enemy* e = target->GetComponent<Enemy>()) Default->Totaldamage += e->TakeDamage(withBond, 1);
  Default->TotaldamageShow = Default->Totaldamage;
  if (addbufftoEnemy) {
    addbufftoEnemy->specialBuffs = Default->specialBuffs;
    addbufftoEnemy->Addbuff(target.get());
  }
}

void CameraTower::LaserAttack() {
  if (!target || !Default) return;
  PlayHitEffects();
  Flash(kWhite);
  Strike(RollCrit(*Default, Default->damage).value);
  Default->AttackCount += 1;
}

// The sound comes before the target check, so a skill that has lost its target is still heard but
// deals nothing. It does not raise AttackCount.
void CameraTower::LaserSkill() {
  if (!Default) return;
  PlayHitEffects();
  if (!target) return;
  Flash(kRed);
  float s = Default->PsySkilldamage;
  if (Default->CanSkillCrit) s = RollCrit(*Default, s).value;
  Strike(s);
}

Routine CameraTower::FadeOutLaser() {
  // Kept in a member so that Flash and HideBeam can restore it if they stop this routine halfway.
  laserWidth_ = laserLine->startWidth;
  const float w = laserWidth_;
  float elapsed = 0;
  while (elapsed < kFadeSeconds) {
    // The width falls linearly: after 0.1 s two thirds of it are left.
    laserLine->startWidth = laserLine->endWidth = (1 - elapsed / kFadeSeconds) * w;
    // The light flows from the lens to the target while it shows.
    laserLine->textureOffset.x = std::fmod(laserLine->textureOffset.x - laserScroll * Time::deltaTime(), 1.f);
    elapsed += Time::deltaTime();
    co_await NextFrame();
    // The line may have been destroyed during the wait, so it is checked before it is used again.
    if (!laserLine) co_return;
  }
  laserLine->SetEnabled(false);
  laserLine->startWidth = laserLine->endWidth = w;
  fade_ = {};
}

TD_FIELDS_OF(CameraTower, StandardTower)
  TD_FIELD(_towerDrag) TD_FIELD(Default) TD_FIELD(enemyLayer) TD_FIELD(target) TD_FIELD(isAttacking)
  TD_FIELD(laserLine) TD_FIELD(tower) TD_FIELD(hitSound) TD_FIELD(addbufftoEnemy) TD_FIELD(Sniper)
  TD_FIELD(laserScroll)
TD_FIELDS_END

}  // namespace td
