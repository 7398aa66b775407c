// Enemy combat: melee blows on the holding fighter paced by the attack animation, magic shots at
// the nearest living fighter in reach, skills cast at the nearest tower within reach once per
// cooldown plus the cast animation, and the clock stop freezing all of it.
#include "game/enemies/CastSkills.h"
#include "game/enemies/MagicProj.h"
#include "tests/enemies/skill_fixture.h"

namespace td {
namespace {

struct CombatTest : SkillFixture {
  // Frames within the next `frames` at which `f` was hit.
  std::vector<uint64_t> HitFrames(StandInFighter* f, int frames) {
    std::vector<uint64_t> at;
    for (int k = 0; k < frames; ++k) {
      size_t before = f->hits.size();
      engine.Step();
      if (f->hits.size() > before) at.push_back(engine.frame());
    }
    return at;
  }

  Unit Shooter(Vec3 at) {
    Unit u = MakeUnit(at, 1, true);
    u.d->attackRange = 3;
    u.d->attackSpeed = 0.5f;
    u.d->damage = 12;
    Object* shot = Template("shot");
    auto* c = shot->AddComponent<CircleCollider>();
    c->isTrigger = true;
    c->radius = 0.1f;
    shot->AddComponent<Body>();
    shot->AddComponent<MagicProj>();
    u.e->projectilePrefab = shot;
    return u;
  }

  // A caster whose skill object is a bare SkillProj; its fire point stands up and to the right.
  Unit Caster(Vec3 at) {
    Unit u = MakeUnit(at);
    u.d->skillRange = 3;
    u.d->skillCD = 2;
    u.e->isskillEnemy = true;
    Object* cast = Template("cast");
    cast->AddComponent<SkillProj>();
    u.e->skillPrefab = cast;
    Object* fire = scene().CreateObject("FirePoint", u.o);
    fire->localPosition = {0.2f, 0.3f, 0};
    u.e->firePoint = fire;
    return u;
  }
  size_t CastCount() { return scene().FindObjectsOfType<SkillProj>().size(); }
  std::vector<uint64_t> CastFrames(int frames) {
    std::vector<uint64_t> at;
    for (int k = 0; k < frames; ++k) {
      size_t before = CastCount();
      engine.Step();
      if (CastCount() > before) at.push_back(engine.frame());
    }
    return at;
  }
};

TEST_F(CombatTest, MeleeStrikesTheHolderOncePerAttackCycleOnlyWithinReach) {
  Waypoint({10, 0, 0});
  Unit u = MakeUnit({});
  u.d->damage = 12;
  u.d->damageType = 2;
  StandInFighter* f = MakeFighter({0.5f, 0, 0});
  engine.Step();
  u.d->blocktarget = &f->object();
  engine.Step();
  const Vec3 stands = u.o->position();
  // Held from 0.5 away: it stands, but does not strike.
  Seconds(3);
  EXPECT_TRUE(f->hits.empty());
  EXPECT_EQ(u.o->position(), stands);
  EXPECT_TRUE(u.d->beblock);
  // Within 0.4 it strikes with its own damage and type: at once (its attack animation has been
  // playing while it was held, the firing frame shown), then once per cycle of 8 frames of 0.1 s
  // and a pause of 0.5 s.
  f->object().SetPosition({0.3f, 0, 0});
  std::vector<uint64_t> blows = HitFrames(f, 60 * 6);
  ASSERT_GE(blows.size(), 5u);
  EXPECT_LE(blows[0] - (engine.frame() - 60 * 6), 2u);
  for (size_t k = 2; k < blows.size(); ++k) EXPECT_EQ(blows[k] - blows[k - 1], 78u);
  EXPECT_EQ(f->hits[0], (std::pair<float, int>{12, 2}));
  // Its holder gone, it walks on.
  engine.Destroy(&f->object());
  Seconds(3);
  EXPECT_GT(u.o->position().x, 1);
  EXPECT_FALSE(u.d->beblock);
  EXPECT_FALSE(u.e->isfighting);
  // A new holder within reach is struck again.
  StandInFighter* next = MakeFighter(u.o->position() + Vec3{0.2f, 0, 0});
  u.d->blocktarget = &next->object();
  Seconds(2);
  EXPECT_FALSE(next->hits.empty());
}

TEST_F(CombatTest, ShooterPicksTheNearestLivingFighterStrictlyInReachAndShootsMagic) {
  Unit u = Shooter({});
  u.d->damageType = 1;  // shots are magic whatever the blows are
  StandInFighter* dying = MakeFighter({0, 1.2f, 0}, "Dyingfighter");  // nearer, and on the line of fire
  StandInFighter* edge = MakeFighter({3, 0, 0});                      // exactly at the reach
  StandInFighter* aim = MakeFighter({0, 2.5f, 0});
  Steps(2);
  ASSERT_EQ(u.e->longtarget.get(), &aim->object());
  Seconds(4);
  ASSERT_GE(aim->hits.size(), 3u);
  for (const auto& hit : aim->hits) EXPECT_EQ(hit, (std::pair<float, int>{12, 2}));
  EXPECT_TRUE(dying->hits.empty());
  EXPECT_TRUE(edge->hits.empty());
  // A chosen target exactly at the reach is still shot at; one beyond it is let go.
  aim->object().SetPosition({0, 3, 0});
  size_t shots = aim->hits.size();
  Seconds(2);
  EXPECT_GT(aim->hits.size(), shots);
  EXPECT_EQ(u.e->longtarget.get(), &aim->object());
  aim->object().SetPosition({0, 3.2f, 0});
  Steps(2);
  EXPECT_FALSE(u.e->longtarget);
  // Back in reach, then dying: a dying fighter is never shot at again.
  aim->object().SetPosition({0, 2.5f, 0});
  Steps(2);
  ASSERT_EQ(u.e->longtarget.get(), &aim->object());
  aim->object().SetTag("Dyingfighter");
  Seconds(1);  // a shot already in the air may still land
  shots = aim->hits.size();
  Seconds(3);
  EXPECT_EQ(aim->hits.size(), shots);
  EXPECT_FALSE(u.e->longtarget);
  EXPECT_FALSE(u.e->isfighting);
}

TEST_F(CombatTest, AShotWhoseFighterDiesInFlightVanishes) {
  Unit u = Shooter({});
  StandInFighter* aim = MakeFighter({0, 2.9f, 0});
  Ref<Object> shot;
  for (int k = 0; k < 120 && !shot; ++k) {
    engine.Step();
    if (auto shots = scene().FindObjectsOfType<MagicProj>(); !shots.empty()) shot = &shots[0]->object();
  }
  ASSERT_TRUE(shot);
  EXPECT_FLOAT_EQ(shot->GetComponent<MagicProj>()->damage, 12);
  engine.Destroy(&aim->object());
  Steps(2);
  EXPECT_FALSE(shot);
  (void)u;
}

TEST_F(CombatTest, CastsOnlyAtATowerInReachOncePerCooldownPlusTheAnimation) {
  Unit u = Caster({});
  TowerTarget* far = MakeTower({6, 0, 0});
  Seconds(3);
  EXPECT_EQ(u.e->skilltarget.get(), &far->object());  // the nearest tower, however far
  EXPECT_EQ(CastCount(), 0u);
  // A tower placed nearer, within reach, is the target at once. It is cast at on the skill
  // animation's firing frame, and again after each cooldown and another animation.
  TowerTarget* near = MakeTower({2, 0, 0});
  engine.Step();
  EXPECT_EQ(u.e->skilltarget.get(), &near->object());
  std::vector<uint64_t> casts = CastFrames(60 * 9);
  ASSERT_EQ(casts.size(), 3u);
  EXPECT_LE(casts[0] - (engine.frame() - 60 * 9), static_cast<uint64_t>((2 + 0.7) * 60 + 2));
  for (size_t k = 1; k < casts.size(); ++k) EXPECT_NEAR(static_cast<double>(casts[k] - casts[k - 1]), (2 + 0.7) * 60, 2);
  // Each cast starts at the fire point, aimed at the tower it is told about.
  SkillProj* cast = scene().FindObjectsOfType<SkillProj>()[0];
  EXPECT_EQ(cast->target.get(), &near->object());
  EXPECT_NEAR(cast->object().position().y, 0.3f, 1e-4);
  EXPECT_NEAR(cast->object().rotation(), std::atan2(-0.3f, 2 - cast->object().position().x) * kRadToDeg, 0.5f);
  // The near tower gone, the far one is out of reach: no more casts.
  engine.Destroy(&near->object());
  Steps(2);
  size_t before = CastCount();
  Seconds(6);
  EXPECT_EQ(CastCount(), before);
}

TEST_F(CombatTest, ASummonCastCarriesTheCastersWaypointAndBudget) {
  for (int k = 0; k < 6; ++k) Waypoint({20.f + k, 0, 0});
  Unit u = Caster({});
  Object* summon = Template("summon");
  summon->AddComponent<SkillProj>();
  summon->AddComponent<bonesproj>();
  u.e->skillPrefab = summon;
  u.d->isdizzy = true;  // stands where it casts
  MakeTower({1, 0, 0});
  engine.Step();
  auto* path = u.o->GetComponent<PathFollower>();
  path->currentWaypointIndex = 3;
  path->movedistance = 40;
  Seconds(3);
  auto casts = scene().FindObjectsOfType<bonesproj>();
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0]->wayindex, 3);
  EXPECT_FLOAT_EQ(casts[0]->movedistance, 40);
}

TEST_F(CombatTest, ClockStopFreezesBlowsShotsAndCastsWhichResumeAfterIt) {
  Waypoint({10, 0, 0});
  Unit melee = MakeUnit({});
  StandInFighter* holder = MakeFighter({0.3f, 0, 0});
  Unit shooter = Shooter({0, 5, 0});
  StandInFighter* aim = MakeFighter({0, 7, 0});
  Unit caster = Caster({0, -5, 0});
  MakeTower({2, -5, 0});
  engine.Step();
  melee.d->blocktarget = &holder->object();
  Seconds(3);
  ASSERT_FALSE(holder->hits.empty());
  ASSERT_FALSE(aim->hits.empty());
  ASSERT_GT(CastCount(), 0u);
  gd.isclock = true;
  Seconds(0.5);  // shots already in the air land
  size_t blows = holder->hits.size(), shots = aim->hits.size(), casts = CastCount();
  std::string frame = melee.o->GetComponent<SpriteRenderer>()->sprite.name;
  Vec3 at = shooter.o->position();
  Seconds(6);
  EXPECT_EQ(holder->hits.size(), blows);
  EXPECT_EQ(aim->hits.size(), shots);
  EXPECT_EQ(CastCount(), casts);
  EXPECT_EQ(melee.o->GetComponent<SpriteRenderer>()->sprite.name, frame);
  EXPECT_EQ(shooter.o->position(), at);
  gd.isclock = false;
  Seconds(4);
  EXPECT_GT(holder->hits.size(), blows);
  EXPECT_GT(aim->hits.size(), shots);
  EXPECT_GT(CastCount(), casts);
  (void)caster;
}

}  // namespace
}  // namespace td
