// Aura skills: each one's on/off cycle, where it stands, what it does to the units it reaches
// (shield, healing, invisibility, lure, armour) and how the clock stop holds the stepped ones
// but not the invisibility.
#include <functional>

#include "game/enemies/AuraSkills.h"
#include "game/enemies/UnitEffect.h"
#include "game/match/EnemySpawner.h"
#include "tests/enemies/skill_fixture.h"

namespace td {
namespace {

struct AuraTest : SkillFixture {
  // The skill as a child of its owner, with an area of radius 1 where it acts by contact.
  template <class Skill>
  Skill* Aura(Object* owner, float on = 5, float off = 7) {
    Object* s = scene().CreateObject("aura", owner);
    auto* c = s->AddComponent<CircleCollider>();
    c->isTrigger = true;
    c->radius = 1;
    s->AddComponent<Body>();
    auto* k = s->AddComponent<Skill>();
    k->continuetime = on;
    k->CDtime = off;
    return k;
  }

};

TEST_F(AuraTest, EachAuraCyclesOnAndOffAndStandsAtItsOwnerOnlyWhileOn) {
  struct Kind {
    const char* name;
    bool startsOn;
    Vec3 posi;
    std::function<AuraSkill*(AuraTest&, Object*)> make;
  } kinds[] = {
      {"DefSkill", false, {0, -0.4f, 0}, [](AuraTest& t, Object* o) -> AuraSkill* { return t.Aura<DefSkill>(o); }},
      {"CureSkill", false, {0, -0.7f, 0}, [](AuraTest& t, Object* o) -> AuraSkill* { return t.Aura<CureSkill>(o); }},
      {"Invisibleskill", false, {0, -0.1f, 0},
       [](AuraTest& t, Object* o) -> AuraSkill* { return t.Aura<Invisibleskill>(o); }},
      {"AttractSkill", true, {0, -0.7f, 0}, [](AuraTest& t, Object* o) -> AuraSkill* { return t.Aura<AttractSkill>(o); }},
      {"whiteSkill", true, {0, -0.5f, 0}, [](AuraTest& t, Object* o) -> AuraSkill* { return t.Aura<whiteSkill>(o); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    engine.ResetScene();
    Unit u = Standing({2, 1, 0});
    AuraSkill* s = k.make(*this, u.o);
    engine.Step();
    EXPECT_EQ(s->target.get(), u.o);  // its parent, when the template names no owner
    // On for 5 s and off for 7 s, starting with the one or the other.
    double now = 1.0 / 60;
    for (double t : {0.5, 4.5, 5.5, 7.5, 11.5, 12.5, 16.5, 17.5, 19.5}) {
      Seconds(t - now);
      now = t;
      bool on = k.startsOn ? (t < 5 || (t > 12 && t < 17)) : ((t > 7 && t < 12) || t > 19);
      EXPECT_EQ(s->isskilling, on) << "at " << t << " s";
      Vec3 want = on ? u.o->position() + k.posi : Vec3{100, 100, 100};
      EXPECT_NEAR(s->object().position().x, want.x, 1e-3) << "at " << t << " s";
      EXPECT_NEAR(s->object().position().y, want.y, 1e-3) << "at " << t << " s";
    }
    // A dying owner's skill is parked, whatever its phase.
    if (s->isskilling) {
      u.e->Die();
      engine.Step();
      EXPECT_NEAR(s->object().position().x, 100, 1e-3);
    }
  }
}

TEST_F(AuraTest, ClockStopHoldsTheSteppedCycleButNotTheInvisibility) {
  Unit shielded = Standing({0, 0, 0});
  Unit ghost = Standing({0, 4, 0});
  DefSkill* shield = Aura<DefSkill>(shielded.o);
  Invisibleskill* hide = Aura<Invisibleskill>(ghost.o);
  engine.Step();
  Seconds(2.5);
  gd.isclock = true;
  Seconds(3);
  gd.isclock = false;
  // Without the clock stop both would switch on at 7 s. The shield's one-second step that was
  // running when the clock stop began still counted, so it comes up to 3 s later; the
  // invisibility keeps plain time.
  Seconds(7 - 5.5 + 0.1);
  EXPECT_TRUE(hide->isskilling);
  EXPECT_FALSE(shield->isskilling);
  Seconds(2);
  EXPECT_FALSE(shield->isskilling);
  Seconds(1);
  EXPECT_TRUE(shield->isskilling);
}

TEST_F(AuraTest, ShieldStopsEveryTowerShotAndHurtsTheFightersInside) {
  Unit u = Standing({0, 0, 0});
  u.d->damage = 20;
  DefSkill* shield = Aura<DefSkill>(u.o, 3, 2);
  StandInFighter* inside = MakeFighter({0.3f, -0.4f, 0});
  StandInFighter* outside = MakeFighter({3, 0, 0});
  engine.Step();
  Seconds(2.1);
  ASSERT_TRUE(shield->isskilling);
  // A tower shot passing through, aimed at some other enemy far away, is stopped.
  Object* shot = scene().CreateObject("shot");
  shot->SetTag("Projectile");
  shot->SetPosition({0.2f, -0.3f, 0});
  auto* c = shot->AddComponent<CircleCollider>();
  c->isTrigger = true;
  c->radius = 0.1f;
  shot->AddComponent<Body>();
  Ref<Object> shotRef(shot);
  Steps(2);
  EXPECT_FALSE(shotRef);
  // Fighters inside take 0.3 of the owner's damage as physical blows every 0.5 s while it is on.
  inside->hits.clear();
  Seconds(1.9);
  ASSERT_GE(inside->hits.size(), 3u);
  EXPECT_LE(inside->hits.size(), 4u);
  EXPECT_EQ(inside->hits[0], (std::pair<float, int>{6, 1}));
  EXPECT_TRUE(outside->hits.empty());
  // Off and parked, the fighter has left it: no more blows.
  Seconds(1.2);
  ASSERT_FALSE(shield->isskilling);
  size_t taken = inside->hits.size();
  Seconds(0.8);
  EXPECT_EQ(inside->hits.size(), taken);
  EXPECT_TRUE(shield->fighters.empty());
}

TEST_F(AuraTest, HealingRaisesOnlyEnemiesBelowTheirMaximumAndMayEndAboveIt) {
  Unit healer = Standing({0, 0, 0});
  CureSkill* cure = Aura<CureSkill>(healer.o, 3, 1);
  cure->healInterval = 0.5f;
  Unit full = Standing({0.5f, -0.7f, 0});
  Unit almost = Standing({-0.5f, -0.7f, 0});
  Unit hurt = Standing({0, -1.2f, 0});
  Unit away = Standing({4, 0, 0});
  engine.Step();
  almost.d->currentHealth = 999;
  hurt.d->currentHealth = 500;
  away.d->currentHealth = 500;
  healer.d->currentHealth = 800;  // its own body lies inside its area
  Seconds(1.2);
  ASSERT_TRUE(cure->isskilling);
  Seconds(1.4);  // about three heals of 1 % of the maximum and 2
  EXPECT_FLOAT_EQ(full.d->currentHealth, 1000);
  EXPECT_FLOAT_EQ(almost.d->currentHealth, 999 + 12);  // not cut back at the cap
  EXPECT_NEAR(hurt.d->currentHealth, 500 + 3 * 12, 12.5f);
  EXPECT_GT(hurt.d->currentHealth, 500 + 12);
  EXPECT_GT(healer.d->currentHealth, 800);
  EXPECT_FLOAT_EQ(away.d->currentHealth, 500);
  // Off, parked away: nobody is healed.
  Seconds(1.6);
  ASSERT_FALSE(cure->isskilling);
  float h = hurt.d->currentHealth;
  Seconds(0.8);
  EXPECT_FLOAT_EQ(hurt.d->currentHealth, h);
}

TEST_F(AuraTest, InvisibleEnemyIsNeitherTargetedNorCountedAtTheWavesEnd) {
  Unit ghost = Standing({0, 0, 0});
  Invisibleskill* hide = Aura<Invisibleskill>(ghost.o, 2, 1);
  auto* spawner = scene().CreateObject("spawner")->AddComponent<EnemySpawner>();
  engine.Step();
  EXPECT_EQ(TowerChoice({1, 0, 0}, 3), ghost.o);
  EXPECT_FALSE(spawner->AreAllEnemiesDead());
  Seconds(1.1);
  ASSERT_TRUE(hide->isskilling);
  EXPECT_EQ(ghost.o->tag(), "InvisableEnemy");
  EXPECT_FLOAT_EQ(ghost.o->GetComponent<SpriteRenderer>()->color.a, 0.6f);
  EXPECT_EQ(TowerChoice({1, 0, 0}, 3), nullptr);
  EXPECT_TRUE(spawner->AreAllEnemiesDead());
  Seconds(2);
  ASSERT_FALSE(hide->isskilling);
  EXPECT_EQ(ghost.o->tag(), "Enemy");
  EXPECT_FLOAT_EQ(ghost.o->GetComponent<SpriteRenderer>()->color.a, 1);
  // A dying owner keeps its tag whatever the skill does.
  ghost.e->Die();
  Seconds(1.1);
  EXPECT_EQ(ghost.o->tag(), "Dyingenemy");
}

TEST_F(AuraTest, LureMakesItsOwnerLookNearestToTheBaseUntilItEnds) {
  // Two units from the end with a budget of 5; another enemy has a budget of 1.
  Unit lure = Standing({0, 0, 0});
  Unit other = Standing({0.5f, 0, 0});
  lure.o->AddComponent<GifScriptNoDestroy>();
  AttractSkill* skill = Aura<AttractSkill>(lure.o, 2, 3);
  engine.Step();
  auto* path = lure.o->GetComponent<PathFollower>();
  EXPECT_FLOAT_EQ(path->movedistance, 100 - 100);
  path->movedistance = 5 - 100;
  other.o->GetComponent<PathFollower>()->movedistance = 1;
  EXPECT_FLOAT_EQ(path->movedistance, -95);
  EXPECT_FLOAT_EQ(lure.d->addspeed, -0.3f);
  EXPECT_FLOAT_EQ(lure.gif->statuses[0].Latetime, 0.15f);
  EXPECT_EQ(TowerChoice({0, 1, 0}, 3), lure.o);
  // At the end everything is given back.
  Seconds(2.1);
  ASSERT_FALSE(skill->isskilling);
  EXPECT_FLOAT_EQ(path->movedistance, 5);
  EXPECT_FLOAT_EQ(lure.d->addspeed, 0);
  EXPECT_FLOAT_EQ(lure.gif->statuses[0].Latetime, 0.1f);
  EXPECT_EQ(TowerChoice({0, 1, 0}, 3), other.o);
}

TEST_F(AuraTest, ArmourRaisesDefencesAndDamageWhileOnAndShowsItsIcon) {
  Object* icon = Template("armour_icon");
  icon->AddComponent<SpriteRenderer>();
  Unit u = Standing({0, 0, 0});
  u.d->defance = 20;
  u.d->magicdefance = 10;
  whiteSkill* armour = Aura<whiteSkill>(u.o, 2, 3);
  armour->BuffUIPrefab = icon;
  engine.Step();
  EXPECT_FLOAT_EQ(u.e->TakeDamage(100, 1), 20);  // physical against a defence of 80
  EXPECT_FLOAT_EQ(u.d->magicdefance, 70);
  EXPECT_FLOAT_EQ(u.d->damage, 110);
  ASSERT_EQ(u.d->BuffUI.size(), 1u);
  Seconds(2.1);
  ASSERT_FALSE(armour->isskilling);
  EXPECT_FLOAT_EQ(u.d->defance, 20);
  EXPECT_FLOAT_EQ(u.d->magicdefance, 10);
  EXPECT_FLOAT_EQ(u.d->damage, 10);
  engine.Step();
  EXPECT_TRUE(u.d->BuffUI.empty());
  // On again, then the owner is gone: no icon is left behind.
  Seconds(3);
  ASSERT_TRUE(armour->isskilling);
  ASSERT_EQ(u.d->BuffUI.size(), 1u);
  Ref<Object> shown = u.d->BuffUI[0];
  engine.Destroy(u.o);
  Steps(2);
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace td
