// The standard attack cycle: target choice, facing, the energy cycle, the crit roll, and the homing
// projectile with its hit.
#include <string>

#include "tests/towers/core_fixture.h"

namespace td::testing_core {
namespace {

using AttackTest = CoreFixture;

// Records the order of normal attacks and skills while keeping the standard behaviour.
struct LogTower : StandardTower {
  // One letter per call, added before the standard method runs, so a call is logged even when no
  // shot comes of it.
  std::string log;
  void Attack() override {
    log += 'A';
    StandardTower::Attack();
  }
  void Skill() override {
    log += 'S';
    StandardTower::Skill();
  }
};

// The smallest movedistance in range wins: 12 beats 30, while the 5 stands 8 units off, beyond the
// range of 5. The object with movedistance 1 would beat them all, but its tag rules it out.
TEST_F(AttackTest, TargetsTheEnemyNearestToTheEndWithinRange) {
  auto* t = MakeTower(Vec3{0, 0}, 5);
  MakeEnemy(Vec3{1, 0}, 30);
  Object* ahead = MakeEnemy(Vec3{-2, 0}, 12);
  MakeEnemy(Vec3{8, 0}, 5);  // further along but out of range
  Object* invisible = MakeEnemy(Vec3{0, 1}, 1);
  invisible->SetTag("InvisableEnemy");
  // Tagged as an enemy but without a PathFollower, so it has no distance to compare and must be
  // passed over.
  Object* noPath = scene().CreateObject("decoy");
  noPath->SetTag("Enemy");
  engine.Step();
  t->FindNearestToEndTarget();
  EXPECT_EQ(t->target.get(), ahead);
}

TEST_F(AttackTest, EqualDistanceKeepsTheFirstFound) {
  auto* t = MakeTower(Vec3{0, 0}, 5);
  Object* first = MakeEnemy(Vec3{3, 0}, 20);
  // Nearer to the tower than the first enemy, which shows that closeness does not break a tie on
  // movedistance.
  MakeEnemy(Vec3{-1, 0}, 20);
  engine.Step();
  t->FindNearestToEndTarget();
  EXPECT_EQ(t->target.get(), first);
}

TEST_F(AttackTest, RangeBoundaryIsIncludedAndMeasuredIn2D) {
  struct Case {
    Vec3 at;
    bool chosen;
  } cases[] = {
      {{3, 4, 0}, true},       // exactly 5
      {{3, 4, -9}, true},      // height ignored
      {{3, 4.01f, 0}, false},  // just outside
  };
  for (const Case& c : cases) {
    // Each case starts from an empty scene, so an enemy of an earlier case cannot be picked.
    engine.ResetScene();
    auto* t = MakeTower(Vec3{0, 0}, 5);
    Object* e = MakeEnemy(c.at, 10);
    engine.Step();
    t->FindNearestToEndTarget();
    EXPECT_EQ(t->target.get() == e, c.chosen) << c.at.x << "," << c.at.y << "," << c.at.z;
  }
}

TEST_F(AttackTest, TargetLeavingRangeMakesTheTowerLookAgain) {
  auto* t = MakeTower(Vec3{0, 0}, 5);
  t->ProjPrefab = MakeBullet();
  // At exactly 5 units it is still in range, and its 10 beats the 50 of the other enemy. Moved to
  // 5.01 it is dropped, and the other becomes the target within the same step.
  Object* a = MakeEnemy(Vec3{5, 0}, 10);
  Object* b = MakeEnemy(Vec3{-4, 0}, 50);
  engine.Step();
  EXPECT_EQ(t->target.get(), a);
  a->SetPosition(Vec3{5.01f, 0});
  engine.Step();
  EXPECT_EQ(t->target.get(), b);
}

TEST_F(AttackTest, EnergyCycleSpendsAFullBarOnTheNextStep) {
  auto* t = MakeTower<LogTower>(Vec3{0, 0});
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 4;
  d->BasicattackCDAdd = 1;
  d->BasicattackSpeed = 2;
  t->ProjPrefab = MakeBullet(0);  // bullets that stand still
  t->SkillProj = MakeBullet(0);
  MakeEnemy(Vec3{3, 0}, 10);
  engine.Step();
  EXPECT_EQ(t->log, "A");  // the first shot leaves when the target is found
  Frames(29);
  EXPECT_EQ(t->log, "A");
  engine.Step();  // 0.5 s later at 2 attacks per second
  EXPECT_EQ(t->log, "AA");
  // Four more cycles of 30 steps: the third and fourth attacks fill the bar to 4, the skill
  // empties it to 0, and the attack after it brings CD back to 1.
  Frames(30 * 4);
  EXPECT_EQ(t->log, "AAAASA");
  EXPECT_EQ(d->CD, 1);
  EXPECT_EQ(d->AttackCount, 5);  // the skill shot is not an attack
}

TEST_F(AttackTest, SkillShotIsPhysicalAndCritsOnlyWhenSkillsMay) {
  struct Case {
    bool canSkillCrit;
    float damage;
    bool crit;
  } cases[] = {
      {false, 30, false},  // PsySkilldamage 30 = 20 x 150 %, no roll despite a certain crit
      {true, 60, true},    // 30 x (150 + 150 - 100) / 100
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    auto* t = MakeTower(Vec3{0, 0});
    TowerDefault* d = t->GetComponent<TowerDefault>();
    d->basicdamage = 20;
    d->SkilldamageRate = 150;
    d->BasicCritRate = 150;
    // Unlike the type 1 expected below, so a skill shot that merely copied the tower's own type
    // would fail.
    d->damageType = 2;
    d->MAXCD = 0;  // every step is the skill
    d->BuffCanSkillCrit = c.canSkillCrit;
    t->SkillProj = MakeBullet(0);
    MakeEnemy(Vec3{3, 0}, 10);
    engine.Step();
    ASSERT_EQ(Projectiles().size(), 1u);
    StandardProjectile* p = Projectiles()[0];
    EXPECT_FLOAT_EQ(p->damage, c.damage);
    EXPECT_EQ(p->iscrit, c.crit);
    EXPECT_EQ(p->damageType, 1);
    EXPECT_EQ(d->AttackCount, 0);
    EXPECT_EQ(d->CD, 0);
  }
}

// Three flags suspend a tower: isDown, the match-wide isclock and beBan. Each is set in turn, and
// whenever the tower is free again its next shot comes in the very next step instead of after a
// full interval.
TEST_F(AttackTest, SuspendedTowerDoesNotStartAndARunningCycleEnds) {
  auto* t = MakeTower<LogTower>(Vec3{0, 0});
  TowerDefault* d = t->GetComponent<TowerDefault>();
  t->ProjPrefab = MakeBullet(0);
  MakeEnemy(Vec3{3, 0}, 10);
  d->isDown = true;
  Frames(5);
  EXPECT_EQ(t->log, "");
  d->isDown = false;
  engine.Step();
  EXPECT_EQ(t->log, "A");
  // The 120 steps are 2 s, long enough for further shots at 1 attack per second, so an unchanged
  // log means the cycle really ended.
  data->isclock = true;
  Frames(120);
  EXPECT_EQ(t->log, "A");
  EXPECT_FALSE(t->isAttacking);
  // No step runs between clearing this flag and setting the ban, so the tower gets no free frame
  // to shoot in.
  data->isclock = false;
  d->beBan = true;
  Frames(120);
  EXPECT_EQ(t->log, "A");
  d->beBan = false;
  engine.Step();
  EXPECT_EQ(t->log, "AA");
}

TEST_F(AttackTest, ZeroAttackSpeedHoldsTheCycleUntilItRises) {
  auto* t = MakeTower<LogTower>(Vec3{0, 0});
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->BasicattackSpeed = 0;
  t->ProjPrefab = MakeBullet(0);
  MakeEnemy(Vec3{3, 0}, 10);
  Frames(60);
  EXPECT_EQ(t->log, "A");  // neither a shot every frame nor a cycle stuck for good
  d->BasicattackSpeed = 1;
  // 31 steps are about half of the 1 s interval at the new speed, so a tower that began a full new
  // wait after the rise would fail.
  Frames(31);
  EXPECT_EQ(t->log, "AA");
}

TEST_F(AttackTest, MissingTemplateSkipsTheShotAndItsCount) {
  auto* t = MakeTower(Vec3{0, 0});
  TowerDefault* d = t->GetComponent<TowerDefault>();
  MakeEnemy(Vec3{3, 0}, 10);
  engine.Step();
  EXPECT_TRUE(t->isAttacking);
  EXPECT_EQ(d->AttackCount, 0);
  EXPECT_EQ(d->CD, 1);  // the energy still counts
}

// The target is straight up, at 90 degrees. With an offset of 0 the rotation is that angle itself;
// the standard tower ends at 0, so it points up when unrotated. FaceTarget is called directly with
// no step in between, so a gradual turn would fail.
TEST_F(AttackTest, FacingTurnsTheTowerAtOnce) {
  struct RightFacing : StandardTower {
    float FacingOffset() const override { return 0; }
  };
  auto* up = MakeTower(Vec3{0, 0});
  auto* right = MakeTower<RightFacing>(Vec3{0, 0});
  Object* e = MakeEnemy(Vec3{0, 3}, 10);
  up->target = e;
  right->target = e;
  up->FaceTarget();
  right->FaceTarget();
  EXPECT_NEAR(up->object().rotation(), 0, 1e-4);
  EXPECT_NEAR(right->object().rotation(), 90, 1e-4);
}

TEST_F(AttackTest, CritAboveHundredAlwaysCritsWithTheExcessAsDamage) {
  TowerDefault d;
  d.CritRate = 130;
  d.CritDamageRate = 150;
  for (int i = 0; i < 50; ++i) {
    // The 30 above 100 is added to the crit damage: 100 x (150 + 130 - 100) / 100 = 180. The loop
    // is there because a single roll could crit by luck.
    CritResult r = RollCrit(d, 100);
    ASSERT_TRUE(r.crit);
    ASSERT_FLOAT_EQ(r.value, 180);
  }
}

TEST_F(AttackTest, CritChanceIsADrawUpToHundred) {
  TowerDefault d;
  d.CritDamageRate = 200;
  d.CritRate = 0;
  int crits = 0;
  for (int i = 0; i < 2000; ++i) crits += RollCrit(d, 10).crit;
  EXPECT_EQ(crits, 0);
  d.CritRate = 50;
  crits = 0;
  for (int i = 0; i < 2000; ++i) {
    CritResult r = RollCrit(d, 10);
    crits += r.crit;
    // Below 100 the rate affects the chance alone: a crit is worth 10 x 200 / 100 = 20, with
    // nothing taken off for the missing 50.
    ASSERT_FLOAT_EQ(r.value, r.crit ? 20.f : 10.f);
  }
  // About 1000 crits are expected with a standard deviation near 22, so these bounds lie more than
  // six deviations out and chance will hardly ever break them.
  EXPECT_GT(crits, 850);
  EXPECT_LT(crits, 1150);
  d.CritRate = 100;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(RollCrit(d, 10).crit);
}

TEST_F(AttackTest, ProjectileHomesPassesThroughOthersAndCreditsTheTower) {
  auto* t = MakeTower(Vec3{0, 0}, 6);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->basicdamage = 100;
  d->damageType = 1;
  t->ProjPrefab = MakeBullet(10);
  // On the straight line to the target, but its larger movedistance keeps it from being chosen;
  // the shot must cross it without harm.
  Object* between = MakeEnemy(Vec3{2, 0}, 50);
  Object* target = MakeEnemy(Vec3{4, 0}, 10, 1000, 20);
  engine.Step();
  ASSERT_EQ(t->target.get(), target);
  ASSERT_EQ(Projectiles().size(), 1u);
  StandardProjectile* p = Projectiles()[0];
  EXPECT_EQ(p->towerDefault.get(), d);
  EXPECT_EQ(p->damageType, 1);
  EXPECT_FLOAT_EQ(p->damage, 100);
  // The target walks off sideways; the shot follows it.
  for (int i = 0; i < 40 && !Projectiles().empty(); ++i) {
    target->SetPosition(target->position() + Vec3{0, 0.05f, 0});
    engine.Step();
  }
  EXPECT_TRUE(Projectiles().empty());
  EXPECT_FLOAT_EQ(between->GetComponent<EnemyDefault>()->currentHealth, 1000);
  EXPECT_FLOAT_EQ(target->GetComponent<EnemyDefault>()->currentHealth, 920);  // defence 20
  // The tower is credited with what the enemy lost after defence, 80, not with the 100 the shot
  // carried.
  EXPECT_FLOAT_EQ(d->Totaldamage, 80);
  EXPECT_FLOAT_EQ(d->TotaldamageShow, 80);
}

TEST_F(AttackTest, ProjectileWhoseTargetIsGoneRemovesItselfHarmlessly) {
  auto* t = MakeTower(Vec3{0, 0}, 6);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  t->ProjPrefab = MakeBullet(1);
  Object* target = MakeEnemy(Vec3{4, 0}, 10);
  // Close to the tower and in the shot's path, so a shot that took a new target or hit whatever it
  // touched would hurt it.
  Object* other = MakeEnemy(Vec3{0.2f, 0}, 50);
  engine.Step();
  ASSERT_EQ(Projectiles().size(), 1u);
  StandardProjectile* p = Projectiles()[0];
  d->isDown = true;  // no further shots at the enemy still in range
  engine.Destroy(target);
  Frames(2);
  // The shot may already be deleted here, so its pointer is compared but not followed.
  EXPECT_TRUE(Projectiles().empty() || Projectiles()[0] != p);
  EXPECT_FLOAT_EQ(other->GetComponent<EnemyDefault>()->currentHealth, 1000);
  EXPECT_FLOAT_EQ(d->Totaldamage, 0);
}

TEST_F(AttackTest, CritShotShowsItsEffectThreeQuartersOfTheWay) {
  auto* t = MakeTower(Vec3{0, 0}, 6);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->BasicCritRate = 200;
  Object* bullet = MakeBullet(0);
  // The list holds owning pointers, so growing it moves those and not the objects; the bullet
  // pointer taken above stays valid.
  templates.push_back(Object::CreateDetached("CritMark"));
  bullet->GetComponent<StandardProjectile>()->critEffect = templates.back().get();
  t->ProjPrefab = bullet;
  MakeEnemy(Vec3{4, 0}, 10);
  engine.Step();
  ASSERT_EQ(Projectiles().size(), 1u);
  StandardProjectile* p = Projectiles()[0];
  EXPECT_TRUE(p->iscrit);
  EXPECT_FLOAT_EQ(p->damage, 25);  // 10 x (200 + 150 - 100) / 100
  // The bullet has speed 0 and is placed by hand. At 0.2 from the target, the radii 0.1 and 0.3
  // overlap and the hit follows. The mark belongs at 0.25 x 3.8 + 0.75 x 4 = 3.95.
  p->object().SetPosition(Vec3{3.8f, 0});
  Frames(2);
  Object* mark = scene().Find("CritMark(Clone)");
  ASSERT_NE(mark, nullptr);
  EXPECT_NEAR(mark->position().x, 0.25f * 3.8f + 0.75f * 4, 1e-4);
}

}  // namespace
}  // namespace td::testing_core

namespace td::testing_core {
namespace {

// A tower template whose shot is a tower or an enemy would have the tower fire those: refused when
// the file is read, with the file and the field.
TEST(TowerData, ShotTemplatesMustBeShots) {
  // This test does without CoreFixture, so it registers the component types itself; the JSON below
  // names BrassTower by string.
  RegisterGameComponents();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", 1});
  // The two fields have different rules: ProjPrefab needs a template carrying the projectile
  // component, while SkillProj also accepts a skill effect, hence the two error texts.
  struct Case {
    const char* field;
    const char* tmpl;
    const char* error;  // "" when it loads
  } cases[] = {
      {"ProjPrefab", "projectiles/brass", ""},
      {"ProjPrefab", "towers/brass_2", "(BrassTower).ProjPrefab.template: expected a template that carries the component"},
      {"ProjPrefab", "enemies/walker", "(BrassTower).ProjPrefab.template: expected a template that carries the component"},
      {"SkillProj", "projectiles/brass_skill", ""},
      {"SkillProj", "towers/uranus_1", "(BrassTower).SkillProj: expected a template of a shot or a skill effect"},
      {"SkillProj", "enemies/heavy", "(BrassTower).SkillProj: expected a template of a shot or a skill effect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.tmpl);
    // A tower with a single component, so an error is reported at components[0]. The field under
    // test is the key, and its value is an object naming the template.
    Json tower = {{"name", "odd"}, {"components", Json::array({{{"type", "BrassTower"}, {c.field, {{"template", c.tmpl}}}}})}};
    ObjectLoader loader(engine, "towers/odd.json", nullptr, engine.templates().checks());
    loader.Build(tower, nullptr);
    loader.Finish();
    // An empty error text marks a case that must load. The others are searched for file, component
    // index and field together, so an error reported at another place does not pass.
    if (*c.error == 0) EXPECT_TRUE(loader.ok()) << loader.ErrorText();
    else EXPECT_NE(loader.ErrorText().find(std::string("towers/odd.json: components[0] ") + c.error), std::string::npos)
        << loader.ErrorText();
  }
}

}  // namespace
}  // namespace td::testing_core
