/*
 * Runs an enemy from its starting health through fighting and casting to its death. EnemyDefault
 * holds the numbers and Enemy acts on them. Update chooses targets and starts the shooting, Fight
 * starts the melee, and skill enemies run a casting loop from Start on. These routines wait for
 * the animation to raise `canattack` or `canskillfire`, act, then clear the flag. Damage comes in
 * through TakeDamage and may end in Die, whose dying tag turns off further targeting and keeps a
 * second death from starting.
 */
#include "game/enemies/Enemy.h"

#include <cmath>
#include <limits>

#include "engine/core/reflect_define.h"
#include "engine/data/assets.h"
#include "game/enemies/CastSkills.h"
#include "game/enemies/FighterRecord.h"
#include "game/enemies/MagicProj.h"
#include "game/enemies/PathFollower.h"
#include "game/match/SceneNames.h"

namespace td {

namespace {
GameData* MatchData(Ref<GameData>& field, Engine& e) {
  // The result is kept in the caller's own field, so the lookup is repeated just while that is
  // empty. It can still be null, and callers check.
  if (!field) field = e.assets().Get<GameData>(names::GameData);
  return field.get();
}
}  // namespace

// ---- EnemyDefault ------------------------------------------------------------------------

void EnemyDefault::Awake() {
  if (!enemy) enemy = GetComponent<Enemy>();
}

void EnemyDefault::Start() {
  if (!enemy) enemy = GetComponent<Enemy>();
  GameData* g = MatchData(gameData, engine());
  // Not held at 0: level 1 gives -1 step and so a tenth less health. Without match data the base
  // health stands.
  int levelSteps = g ? g->Level - 2 : 0;
  float stageRate = g ? g->stageEnemyHealthAdd : 0;
  // Every player level above 2 adds a tenth of the base health; the stage rate scales the base.
  PopulationAddHealth = BasicmaxHealth * static_cast<float>(levelSteps) / 10;
  // With a base of 100, level 5 and a stage rate of 0.2, the level adds 30 and the stage makes the
  // base 120, so the enemy starts at 150.
  maxHealth = currentHealth = PopulationAddHealth + BasicmaxHealth * (stageRate + 1);
  if (enemy && enemy->healthSlider) {
    // The limit goes in first so that the value is not set against the slider's old one.
    enemy->healthSlider->maxValue = maxHealth;
    enemy->healthSlider->SetValue(currentHealth);
  }
}

void EnemyDefault::Update() {
  SortingBuffUI();
  // Speed itself stays as it was; effects add to and subtract from `addspeed`, so they combine: 1
  // with -0.3 and +0.25 walks at 0.95.
  Removespeed = Speed + addspeed;
}

void EnemyDefault::setposition() {
  // One icon sits at `uiposition` itself; three with an offset of 0.4 start 0.2 before it.
  // SortingBuffUI reads the stored start, so this must be called again when the number of icons
  // changes.
  float n = static_cast<float>(BuffUI.size());
  startuiposition = uiposition - uioffsetposition * 0.5f * 0.5f * (n - 1);
}

void EnemyDefault::SortingBuffUI() {
  // Icons that are gone leave first, so the rest close up and the loop below can use each entry
  // unchecked.
  std::erase_if(BuffUI, [](const Ref<Object>& icon) { return !icon; });
  Vec3 base = object().position() + startuiposition;
  for (size_t k = 0; k < BuffUI.size(); ++k) BuffUI[k]->SetPosition(base + uioffsetposition * static_cast<float>(k));
}

// ---- Enemy -------------------------------------------------------------------------------

void Enemy::Awake() {
  if (!enemyDefault) enemyDefault = GetComponent<EnemyDefault>();
}

void Enemy::Start() {
  // Called to fill `gameData`, which the clock checks read later.
  MatchData(gameData, engine());
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  if (!gifScriptNoDestroy) gifScriptNoDestroy = GetComponent<GifScriptNoDestroy>();
  // Taken before the enemy's own flashes change it; HitFlash returns to this value.
  if (spriteRenderer) originalAlpha = spriteRenderer->color.a;
  if (isskillEnemy) StartRoutine(SkillRoutine());
}

void Enemy::Update() {
  if (object().tag() == tags::Dyingenemy || !enemyDefault) return;
  const EnemyDefault& d = *enemyDefault;
  GifScriptNoDestroy* gif = gifScriptNoDestroy.get();
  if (gif && gif->isLongattack) {
    // A fighter that has begun to die is no target: the shooter looks for a living one.
    if (longtarget && longtarget->tag() != tags::Fighter) longtarget.Reset();
    // A target found here is first fought on the next frame.
    if (!longtarget) {
      LongFindNewTarget();
    } else {
      float dist = Distance2D(object().position(), longtarget->position());
      // Melee and shooting share `isfighting`, so a second routine cannot start while one runs.
      if (dist <= d.attackRange && !isfighting) StartRoutine(LongFightRoutine());
      // Dropping the target also ends a running LongFightRoutine at its next loop check.
      if (dist > d.attackRange) longtarget.Reset();
    }
  }
  // The search takes the nearest tower at whatever distance, so while none is in range it is
  // repeated each frame.
  if (isskillEnemy && (!skilltarget || Distance2D(object().position(), skilltarget->position()) > d.skillRange))
    SkillFindNewTarget();
}

// ---- fighting ----------------------------------------------------------------------------

void Enemy::Fight() {
  if (!enemyDefault || !enemyDefault->blocktarget) return;
  if (gifScriptNoDestroy && gifScriptNoDestroy->isLongattack) return;
  if (Distance2D(object().position(), enemyDefault->blocktarget->position()) >= 0.4f) return;
  // Set before the routine starts, because MeleeFightOver counts a fight without it as over.
  canFight = true;
  if (!isfighting) StartRoutine(FightRoutine());
}

bool Enemy::MeleeFightOver() const {
  const GifScriptNoDestroy* gif = gifScriptNoDestroy.get();
  // The animation is tested first: once this returns false, FightRoutine may use it without
  // another check.
  return !gif || !enemyDefault || !enemyDefault->blocktarget || !canFight || ClockStopped() || gif->isskillFiring;
}

Routine Enemy::FightRoutine() {
  isfighting = true;
  if (gifScriptNoDestroy) gifScriptNoDestroy->statusnum = 1;
  while (!MeleeFightOver()) {
    // One blow per attack cycle, when the animation shows its firing frame. A fight that ends
    // meanwhile (let go, clock stop, a cast) ends the routine; the next hold starts a new one.
    co_await Until([this] { return MeleeFightOver() || gifScriptNoDestroy->canattack; });
    // The wait also ends when the fight does, and then there may be no animation or target left.
    if (MeleeFightOver()) break;
    Attack();
    // One firing frame gives one blow; left set, the next wait would pass at once.
    gifScriptNoDestroy->canattack = false;
  }
  // Each way out of the loop leads here; if the flag stayed set, no later fight could start.
  isfighting = false;
}

void Enemy::Attack() {
  if (!enemyDefault || !enemyDefault->blocktarget) return;
  if (FighterRecord* f = enemyDefault->blocktarget->GetComponent<FighterRecord>())
    f->TakeDamage(enemyDefault->damage, enemyDefault->damageType);
}

void Enemy::LongFindNewTarget() {
  longtarget.Reset();
  if (!enemyDefault) return;
  const float reach = enemyDefault->attackRange;
  const Vec3 here = object().position();
  float best = std::numeric_limits<float>::infinity();
  engine().scene().ForEachWithTag(tags::Fighter, [&](Object& f) {
    float dist = Distance2D(here, f.position());
    // With a reach of 3 and fighters at 2.5, 1.8 and 3.2, the one at 1.8 is chosen. On a tie the
    // first one found stays.
    if (dist < reach && dist < best) {
      best = dist;
      longtarget = &f;
    }
  });
}

Routine Enemy::LongFightRoutine() {
  isfighting = true;
  while (!ClockStopped() && longtarget) {
    // Lets a running cast finish, since both drive the same animation. SkillRoutine waits for
    // shots in the same way.
    if (gifScriptNoDestroy && gifScriptNoDestroy->isskillFiring)
      co_await While([this] { return gifScriptNoDestroy && gifScriptNoDestroy->isskillFiring; });
    GifScriptNoDestroy* gif = gifScriptNoDestroy.get();
    // Fetched again after the wait, because Die destroys the animation.
    if (!gif) break;
    // A shot cycle: the attack frames from the start, the shot on the firing frame.
    gif->i = 0;
    gif->isattackFiring = true;
    gif->statusnum = 1;
    co_await Until([this] { return !gifScriptNoDestroy || gifScriptNoDestroy->canattack; });
    if (!gifScriptNoDestroy) break;
    // The target may have gone while the frames played; then nothing is fired, but the pause below
    // still follows.
    LongAttack();
    gifScriptNoDestroy->canattack = false;
    // `attackSpeed` is a pause in seconds after the shot, so a larger value means slower shooting.
    co_await Wait(enemyDefault ? enemyDefault->attackSpeed : 0);
  }
  isfighting = false;
}

Object* Enemy::Launch(const Object& prefab, const Object& at) {
  Vec3 from = firePoint ? firePoint->position() : object().position();
  Vec3 v = (at.position() - from).Normalized();
  // A target 3 to the right and 3 up gives 45 degrees.
  float angle = std::atan2(v.y, v.x) * kRadToDeg;
  return Instantiate(prefab, from, angle);
}

void Enemy::LongAttack() {
  if (!projectilePrefab || !longtarget) return;
  Object* shot = Launch(*projectilePrefab, *longtarget);
  if (!shot) return;
  // A prefab without MagicProj is still launched, but takes neither damage nor target from here.
  if (MagicProj* p = shot->GetComponent<MagicProj>()) {
    p->damage = enemyDefault ? enemyDefault->damage : p->damage;
    p->target = longtarget;
  }
}

// ---- skills ------------------------------------------------------------------------------

void Enemy::SkillFindNewTarget() {
  skilltarget.Reset();
  const Vec3 here = object().position();
  float best = std::numeric_limits<float>::infinity();
  engine().scene().ForEachWithTag(tags::Tower, [&](Object& t) {
    // No range limit here: SkillRoutine checks the distance before it casts.
    float dist = Distance2D(here, t.position());
    if (dist < best) {
      best = dist;
      skilltarget = &t;
    }
  });
}

Routine Enemy::SkillRoutine() {
  while (true) {
    if (!gifScriptNoDestroy && object().tag() == tags::Dyingenemy) co_return;  // its animation went with its life
    if (!ClockStopped() && skilltarget && enemyDefault &&
        Distance2D(object().position(), skilltarget->position()) < enemyDefault->skillRange) {
      // The shot's frames must finish first, or the cast would cut into them.
      if (gifScriptNoDestroy && gifScriptNoDestroy->isattackFiring)
        co_await While([this] { return gifScriptNoDestroy && gifScriptNoDestroy->isattackFiring; });
      GifScriptNoDestroy* gif = gifScriptNoDestroy.get();
      if (!gif) co_return;
      if (!gif->isskillFiring) {
        // Started on the animation, not on this behaviour, so Die stops it there through the kept
        // handle.
        skillCoroutine = gif->StartRoutine(gif->Skillsprite());
        co_await Until([this] { return !gifScriptNoDestroy || gifScriptNoDestroy->canskillfire; });
        if (!gifScriptNoDestroy) co_return;
        Skill();
        gifScriptNoDestroy->canskillfire = false;
      }
    }
    // Waited even when nothing was cast, so a tower that has just come into range may have to wait
    // up to `skillCD` for the next look.
    co_await Wait(enemyDefault ? enemyDefault->skillCD : 0);
  }
}

void Enemy::Skill() {
  // The target was chosen before the cast frames played and may be gone by now.
  if (!skillPrefab || !skilltarget) return;
  Object* cast = Launch(*skillPrefab, *skilltarget);
  if (!cast) return;
  if (SkillProj* s = cast->GetComponent<SkillProj>()) s->target = skilltarget;
  // A summons walks on from where the caster is on the path.
  if (bonesproj* summon = cast->GetComponent<bonesproj>()) {
    if (PathFollower* path = GetComponent<PathFollower>()) {
      summon->wayindex = path->currentWaypointIndex;
      summon->movedistance = path->movedistance;
    }
  }
}

// A rate of 0 leaves the whole defence in force.
float Enemy::TakeDamage(float damage, int damageType) { return ignoreDefenceTakeDamage(damage, damageType, 0); }

float Enemy::ignoreDefenceTakeDamage(float damage, int damageType, float ignoreRate) {
  StartRoutine(HitFlash());
  if (!enemyDefault) return 0;
  // A type 1 hit of 50 against a defence of 40 with half ignored meets a defence of 20 and does
  // 40. Types other than 1 and 2 are not reduced.
  float kept = 1 - ignoreRate;
  float reduced = damage;
  if (damageType == 1) reduced = damage * (1 - enemyDefault->defance * kept / 100);
  else if (damageType == 2) reduced = damage * (1 - enemyDefault->magicdefance * kept / 100);
  return Intake(reduced);
}

float Enemy::Intake(float reduced) {
  // Needs `enemyDefault`, which the caller has checked. Health may go below 0, and the full hit is
  // returned: 40 against 10 remaining health still returns 40.
  enemyDefault->currentHealth -= reduced;
  if (healthSlider) healthSlider->SetValue(enemyDefault->currentHealth);
  if (enemyDefault->currentHealth <= 0) Die();
  return reduced;
}

Routine Enemy::HitFlash() {
  if (!spriteRenderer) co_return;
  Color start = spriteRenderer->color;
  float elapsed = 0;
  while (elapsed < 0.1f) {
    // Rises to half transparency over 0.05 s and back over the next 0.05 s.
    float t = 2 * elapsed / 0.1f;
    // After 0.025 s t is 0.5 and p is 0.5, so an alpha of 1 shows as 0.75; at 0.05 s p is 1 and
    // the alpha is 0.5.
    float p = 1 - std::fabs(std::fmod(t, 2.f) - 1);
    if (!spriteRenderer) co_return;
    Color c = start;
    c.a = originalAlpha + p * (0.5f - originalAlpha);
    spriteRenderer->color = c;
    elapsed += Time::deltaTime();
    co_await NextFrame();
  }
  // The last frame rarely lands on the exact end of the curve, so the normal alpha is set
  // outright.
  if (spriteRenderer) spriteRenderer->color.a = originalAlpha;
}

void Enemy::Die() {
  // Hits can still land while the death frames play; without this test each would roll for money
  // and start the frames again.
  if (object().tag() == tags::Dyingenemy) return;
  object().SetTag(tags::Dyingenemy);
  if (GifScriptNoDestroy* gif = GetComponent<GifScriptNoDestroy>()) {
    gif->StopRoutine(skillCoroutine);
    gif->StopAllRoutines();
    // SkillRoutine and the shooting loop see the animation gone and end by themselves.
    Destroy(gif);
  }
  if (PathFollower* path = GetComponent<PathFollower>()) Destroy(path);
  // One death in ten pays.
  if (engine().random().Value() < 0.1f) {
    if (GameData* g = MatchData(gameData, engine())) g->Money += dieMoney;
  }
  // Runs on this behaviour, so stopping the animation's routines above does not touch it.
  StartRoutine(DieFrames());
}

Routine Enemy::DieFrames() {
  // Without death sprites the enemy goes at once; with four, each stays for `DieLatetime`, and a
  // clock stop holds the current one.
  for (size_t k = 0; k < DieSprite.size(); ++k) {
    if (gameData && gameData->isclock) co_await While([this] { return gameData && gameData->isclock; });
    if (spriteRenderer) spriteRenderer->sprite = DieSprite[k];
    co_await Wait(DieLatetime);
  }
  Destroy(&object());
}

void Enemy::OnTriggerEnter(Collider& other) {
  // The pending test makes one enemy cost one life, even if it touches the end twice before it is
  // gone.
  if (other.object().tag() != tags::endPoint || object().pendingDestroy()) return;
  if (GameData* g = MatchData(gameData, engine())) g->PlayerHealth -= 1;
  // Does not go through Die, so an enemy that gets through pays no money and plays no death
  // frames.
  Destroy(&object());
}

void EnemyDefault::ValidateData(std::vector<DataProblem>& problems) const {
  // Written as a negated comparison so that a speed that is not a number is reported as well.
  if (!(Speed > 0)) problems.push_back({"Speed", "expected a walking speed above 0, got " + std::to_string(Speed)});
}

TD_FIELDS_OF(EnemyDefault, UnitRecord)
  TD_FIELD(Speed) TD_FIELD(addspeed) TD_FIELD(Removespeed) TD_FIELD(PopulationAddHealth)
  TD_FIELD(BasicmaxHealth) TD_FIELD(maxHealth) TD_FIELD(currentHealth) TD_FIELD(defance)
  TD_FIELD(magicdefance) TD_FIELD(damage) TD_FIELD(damageType) TD_FIELD(attackSpeed)
  TD_FIELD(attackRange) TD_FIELD(state) TD_FIELD(BuffUI) TD_FIELD(uiposition)
  TD_FIELD(uioffsetposition) TD_FIELD(startuiposition) TD_FIELD(enemy) TD_FIELD(gameData)
  TD_FIELD(beblock) TD_FIELD(blocktarget) TD_FIELD(isdizzy) TD_FIELD(skillCD) TD_FIELD(skillRange)
TD_FIELDS_END

TD_FIELDS_OF(Enemy, Behaviour)
  TD_FIELD(healthSlider) TD_FIELD(dieMoney) TD_FIELD(gameData) TD_FIELD(enemyDefault)
  TD_FIELD(isfighting) TD_FIELD(canFight) TD_FIELD(DieSprite) TD_FIELD(spriteRenderer)
  TD_FIELD(DieLatetime) TD_FIELD(gifScriptNoDestroy) TD_FIELD(longtarget)
  TD_FIELD(projectilePrefab) TD_FIELD(firePoint) TD_FIELD(skilltarget) TD_FIELD(skillPrefab)
  TD_FIELD(isskillEnemy) TD_FIELD(originalAlpha)
TD_FIELDS_END

}  // namespace td
