// Cast skills and what they leave: the ice shot's slow, the ban ring's ban and ice marker, the
// haste ring, the summons and the blasts. Effects of a kind replace each other on a unit and are
// undone when they end, whatever became of the enemy that cast them.
#include "game/enemies/CastSkills.h"
#include "game/enemies/MagicProj.h"
#include "game/match/EnemySpawner.h"
#include "tests/enemies/skill_fixture.h"

namespace td {
namespace {

struct CastTest : SkillFixture {
  // A cast object's shape: a trigger circle with its own body.
  static void Shape(Object* o, float radius) {
    auto* c = o->AddComponent<CircleCollider>();
    c->isTrigger = true;
    c->radius = radius;
    o->AddComponent<Body>();
  }
  Object* IceTemplate() {
    Object* t = Template("ice");
    Shape(t, 0.1f);
    t->AddComponent<SkillProj>();
    t->AddComponent<IceProj>()->BuffUIPrefab = Icon("ice_icon");
    return t;
  }
  Object* Icon(const char* name) {
    Object* t = Template(name);
    t->AddComponent<SpriteRenderer>();
    return t;
  }
  // A ring made where it is needed, standing still.
  template <class Skill>
  Skill* Ring(Vec3 at, float radius) {
    Object* o = scene().CreateObject("ring");
    o->SetPosition(at);
    Shape(o, radius);
    return o->AddComponent<Skill>();
  }
  size_t Named(const std::string& name) {
    size_t n = 0;
    for (Object* o : scene().objects())
      if (o->name == name && !o->pendingDestroy()) ++n;
    return n;
  }
};

TEST_F(CastTest, IceSlowsItsTowerOnlyAndANewHitRenewsInsteadOfStacking) {
  TowerTarget* aimed = MakeTower({3, 0, 0});
  TowerTarget* between = MakeTower({1.5f, 0, 0});
  Unit caster = MakeUnit({0, 0, 0});
  caster.d->isdizzy = true;
  caster.d->skillRange = 5;
  caster.d->skillCD = 3;
  caster.e->isskillEnemy = true;
  caster.e->skillPrefab = IceTemplate();
  auto* sprite = aimed->object().GetComponent<SpriteRenderer>();
  // The caster casts at the nearest tower, which is the one between; aim past it instead.
  engine.Destroy(&between->object());
  between = MakeTower({1.5f, 0.05f, 0});
  engine.Step();
  caster.e->skilltarget = &aimed->object();
  caster.e->isskillEnemy = false;  // one cast by hand, the rest by the routine below
  caster.e->Skill();
  Ref<Object> ice(scene().FindObjectsOfType<IceProj>()[0]->objectRef());
  // It flies through the other tower to its own.
  while (ice) engine.Step();
  EXPECT_FLOAT_EQ(between->BasicattackSpeed, 1);
  EXPECT_FLOAT_EQ(aimed->BasicattackSpeed, 0.6f);
  engine.Step();
  EXPECT_EQ(sprite->color, (Color{0.67f, 0.84f, 0.9f, 1}));
  EXPECT_EQ(Named("ice_icon(Clone)"), 1u);
  // The caster dies; 3 s after the first hit a second one keeps the rate at 0.6, not 0.36, until
  // 5 s after the second. The clock stop does not hold the slow.
  engine.Destroy(caster.o);
  Seconds(3);
  Object* second = Instantiate(*IceTemplate(), {3, 0.5f, 0}, 0);
  second->GetComponent<SkillProj>()->target = &aimed->object();
  Steps(6);
  EXPECT_FLOAT_EQ(aimed->BasicattackSpeed, 0.6f);
  EXPECT_EQ(aimed->object().GetComponents<cutTowerspeed>().size(), 1u);
  EXPECT_EQ(Named("ice_icon(Clone)"), 1u);
  gd.isclock = true;
  Seconds(4.7);
  EXPECT_FLOAT_EQ(aimed->BasicattackSpeed, 0.6f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(aimed->BasicattackSpeed, 1);
  EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(Named("ice_icon(Clone)"), 0u);
  EXPECT_TRUE(aimed->object().GetComponents<cutTowerspeed>().empty());
}

TEST_F(CastTest, IceWhoseTowerIsGoneBeforeItArrivesVanishes) {
  TowerTarget* t = MakeTower({5, 0, 0});
  Object* ice = Instantiate(*IceTemplate(), {0, 0, 0}, 0);
  ice->GetComponent<SkillProj>()->target = &t->object();
  Ref<Object> ref(ice);
  Steps(10);
  engine.Destroy(&t->object());  // sold
  Steps(2);
  EXPECT_FALSE(ref);
}

TEST_F(CastTest, BanHoldsTheTowerUntilThreeSecondsAfterTheLatestBanWithOneMarker) {
  // The tower's real stats record and attack cycle: banned, it does not attack.
  Object* tower = scene().CreateObject("tower");
  tower->SetTag("Tower");
  tower->SetPosition({1, 0, 0});
  Shape(tower, 0.45f);
  auto* stats = tower->AddComponent<TowerDefault>();
  stats->isDown = false;  // on the board
  auto* cycle = tower->AddComponent<StandardTower>();
  StandInFighter* fighter = MakeFighter({-0.5f, 0, 0});
  Object* marker = Template("ban_marker");
  engine.Step();
  auto ban = [&] {
    bossskill* ring = Ring<bossskill>({0, 0, 0}, 1.6f);
    ring->iceprefer = marker;
    ring->damage = 30;
    Steps(2);
    engine.Destroy(&ring->object());
  };
  ban();
  EXPECT_TRUE(stats->beBan);
  EXPECT_TRUE(cycle->Suspended());
  ASSERT_EQ(tower->GetComponents<BanTower>().size(), 1u);
  EXPECT_EQ(tower->GetComponent<BanTower>()->towerDefault.handle(), stats->handle());
  ASSERT_EQ(Named("ban_marker(Clone)"), 1u);
  EXPECT_EQ(fighter->hits, (std::vector<std::pair<float, int>>{{30, 2}}));
  Seconds(2);
  ban();
  EXPECT_EQ(Named("ban_marker(Clone)"), 1u);
  EXPECT_EQ(tower->GetComponents<BanTower>().size(), 1u);
  Seconds(2.9);
  EXPECT_TRUE(stats->beBan);
  Object* ice = tower->GetComponent<BanTower>()->ice.get();
  ASSERT_NE(ice, nullptr);
  EXPECT_NEAR(ice->position().y, -0.2f, 1e-5);  // it stands on the tower
  Seconds(0.2);
  EXPECT_FALSE(stats->beBan);
  EXPECT_FALSE(cycle->Suspended());
  EXPECT_EQ(Named("ban_marker(Clone)"), 0u);
}

TEST_F(CastTest, HasteReachesVisibleAndInvisibleEnemiesButNotTheMageBoss) {
  Object* icon = Icon("haste_icon");
  struct Case {
    const char* name;
    const char* tag;
    bool hastened;
  } cases[] = {
      {"enemy", "Enemy", true},
      {"enemy", "InvisableEnemy", true},
      {"mageBoss(Clone)", "Enemy", false},
      {"enemy", "Dyingenemy", false},
  };
  std::vector<Unit> units;
  for (const Case& c : cases) {
    Unit u = Standing(units.size());
    u.o->name = c.name;
    u.d->defance = 10;
    units.push_back(u);
  }
  engine.Step();
  for (size_t k = 0; k < units.size(); ++k) units[k].o->SetTag(cases[k].tag);
  auto haste = [&] {
    Ring<AddSpeedSkill>({0, 0, 0}, 3)->BuffUIPrefab = icon;
    Steps(2);
  };
  haste();
  for (size_t k = 0; k < units.size(); ++k) {
    SCOPED_TRACE(cases[k].name + std::string(" ") + cases[k].tag);
    const Unit& u = units[k];
    bool h = cases[k].hastened;
    EXPECT_FLOAT_EQ(u.d->addspeed, h ? 0.25f : 0);
    EXPECT_FLOAT_EQ(u.d->defance, h ? 30 : 10);
    EXPECT_FLOAT_EQ(u.d->magicdefance, h ? 20 : 0);
    EXPECT_EQ(u.o->GetComponent<SpriteRenderer>()->color, h ? (Color{1, 0.5f, 0.5f, 1}) : (Color{}));
    EXPECT_EQ(u.d->BuffUI.size(), h ? 1u : 0u);
  }
  // A second ring renews the haste without stacking it; it ends 4 s after the latest.
  Seconds(2);
  haste();
  EXPECT_FLOAT_EQ(units[0].d->addspeed, 0.25f);
  EXPECT_EQ(units[0].o->GetComponents<enemyspeedadd>().size(), 1u);
  Seconds(3.9);
  EXPECT_FLOAT_EQ(units[0].d->addspeed, 0.25f);
  Seconds(0.2);
  for (const Unit& u : units) {
    EXPECT_FLOAT_EQ(u.d->addspeed, 0);
    EXPECT_FLOAT_EQ(u.d->defance, 10);
    EXPECT_FLOAT_EQ(u.d->magicdefance, 0);
    EXPECT_TRUE(u.d->BuffUI.empty());
  }
  EXPECT_EQ(units[0].o->GetComponent<SpriteRenderer>()->color, (Color{}));
}

TEST_F(CastTest, SummonsWalkOnFromTheCastersPlaceAndCountForTheWave) {
  for (int k = 0; k < 6; ++k) Waypoint({2.f * k, 5, 0});
  gd.Level = 4;
  Object* bone = Template("bone");
  bone->SetTag("Enemy");
  bone->AddComponent<EnemyDefault>()->BasicmaxHealth = 50;
  bone->GetComponent<EnemyDefault>()->Speed = 1;
  bone->AddComponent<Enemy>();
  bone->AddComponent<PathFollower>()->movedistance = 999;
  Object* cast = scene().CreateObject("cast");
  cast->SetPosition({2, 1, 0});
  cast->localRotation = 40;
  auto* summon = cast->AddComponent<bonesproj>();
  summon->bonePrefab = bone;
  summon->wayindex = 3;
  summon->movedistance = 40;
  Unit ahead = Standing({2, 2, 0});  // a budget above 40
  auto* spawner = scene().CreateObject("spawner")->AddComponent<EnemySpawner>();
  Ref<Object> castRef(cast);
  engine.Step();
  ahead.o->GetComponent<PathFollower>()->movedistance = 41;
  EXPECT_FLOAT_EQ(cast->rotation(), 0);
  // One every 0.7 s, three in all, where the cast stands; then the cast is gone.
  std::vector<uint64_t> born;
  std::vector<Ref<Object>> minions;
  for (int f = 0; f < 60 * 3; ++f) {
    engine.Step();
    for (PathFollower* p : scene().FindObjectsOfType<PathFollower>()) {
      bool known = &p->object() == ahead.o;
      for (auto& m : minions) known |= m.get() == &p->object();
      if (known) continue;
      minions.emplace_back(&p->object());
      born.push_back(engine.frame());
      EXPECT_EQ(p->object().position(), (Vec3{2, 1, 0}));
      EXPECT_EQ(p->currentWaypointIndex, 3);
      EXPECT_FLOAT_EQ(p->movedistance, 40);
    }
  }
  ASSERT_EQ(born.size(), 3u);
  for (auto& m : minions) EXPECT_FLOAT_EQ(m->GetComponent<EnemyDefault>()->maxHealth, 60);  // scaled by the level
  EXPECT_EQ(born[1] - born[0], 42u);
  EXPECT_EQ(born[2] - born[1], 42u);
  EXPECT_FALSE(castRef);
  // They are ordinary enemies of the wave: it does not end while they live, and they walk on
  // toward the caster's waypoint, ahead of enemies with a larger budget.
  EXPECT_FALSE(spawner->AreAllEnemiesDead());
  Seconds(0.5);
  EXPECT_GT(minions[0]->position().x, 2);
  EXPECT_GT(minions[0]->position().y, 1);
  EXPECT_EQ(TowerChoice({2, 1.5f, 0}, 3), minions[0].get());
  ahead.e->TakeDamage(1e4f, 3);
  engine.Step();
  EXPECT_FALSE(spawner->AreAllEnemiesDead());
  for (auto& m : minions) m->GetComponent<Enemy>()->TakeDamage(1000, 3);
  engine.Step();
  EXPECT_TRUE(spawner->AreAllEnemiesDead());
}

TEST_F(CastTest, BlastsHurtOnlyTheLivingFightersInReach) {
  Object* blast = Template("blast");
  Shape(blast, 1.2f);
  blast->AddComponent<BossBoomProj>()->damage = 25;
  Object* bomb = scene().CreateObject("bomb");
  bomb->SetPosition({4, 0, 0});
  bomb->AddComponent<creatboom>()->boomPrefab = blast;
  StandInFighter* near = MakeFighter({4.5f, 0.5f, 0});
  StandInFighter* dying = MakeFighter({3.5f, 0, 0}, "Dyingfighter");
  StandInFighter* far = MakeFighter({6, 0, 0});
  Unit enemy = Standing({4, 0.3f, 0});
  engine.Step();
  EXPECT_EQ(Named("blast(Clone)"), 0u);
  engine.Destroy(bomb);
  engine.Step();
  ASSERT_EQ(Named("blast(Clone)"), 1u);
  Steps(3);
  EXPECT_EQ(near->hits, (std::vector<std::pair<float, int>>{{25, 2}}));
  EXPECT_TRUE(dying->hits.empty());
  EXPECT_TRUE(far->hits.empty());
  EXPECT_FLOAT_EQ(enemy.d->currentHealth, 1000);
}

}  // namespace
}  // namespace td
