// Guitar, Bass and Drum: the Guitar's growing volleys, the Bass's physical shots and its straight
// sound wave, the Drum's shock ring and how its knock-back keeps enemies on the road; each kind
// held by the clock stop, and each kind's track fading in when one stands on the board.
#include "engine/audio/audio.h"
#include "game/bonds/StatBonuses.h"
#include "game/towers/instruments/InstrumentMusicPlay.h"
#include "game/towers/instruments/bass.h"
#include "game/towers/instruments/drum.h"
#include "game/towers/instruments/guitar.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

using BassTest = KindsFixture;
using InstrumentTrackTest = KindsFixture;

// ---- Guitar ------------------------------------------------------------------------------------

struct GuitarFixture : KindsFixture {
  GuitarTower* tower = nullptr;
  TowerDefault* d = nullptr;
  Object* enemy = nullptr;

  explicit GuitarFixture(float attackSpeed = 1) {
    tower = MakeTower<GuitarTower>(Vec3{0, 0});
    tower->ProjPrefab = MakeBullet<GuitarProjectile>(4);
    tower->ProjPrefab->GetComponent<GuitarProjectile>()->hitSound = SoundRef{"pluck"};
    d = tower->GetComponent<TowerDefault>();
    d->BasicattackSpeed = attackSpeed;
    enemy = MakeEnemy(Vec3{0, 3}, 10, 100000);
  }
  int Shots() { return PlayedCount("pluck"); }  // every shot plucks as it leaves
};

struct GuitarCycle : GuitarFixture {
  GuitarCycle() {
    d->MAXCD = 5;
    d->BasicattackCDAdd = 3;  // the Guitar gains one point whatever its energy gain
  }
  // Runs the first five attacks, up to the frame before the six-shot volley.
  void UpToTheSixShotVolley(int framesPerAttack = 60) { Frames(framesPerAttack * 5); }
};

TEST_F(GuitarCycle, VolleysRunOneToSixThenOneAndTheBarEmptiesWithoutASkill) {
  const int shots[] = {1, 3, 6, 10, 15, 21, 22, 24};  // after each attack's volley
  const int cd[] = {1, 2, 3, 4, 5, 0, 1, 2};
  Frames(1);  // the first volley leaves at once
  for (int i = 0; i < 8; ++i) {
    Frames(40);  // past the longest volley (0.5 s), before the next attack
    EXPECT_EQ(Shots(), shots[i]) << "attack " << i;
    EXPECT_EQ(d->CD, cd[i]) << "attack " << i;
    EXPECT_EQ(d->AttackCount, i + 1);  // one per volley, however many shots
    EXPECT_EQ(tower->status, i % 6 + 1);
    Frames(20);
  }
  EXPECT_GT(d->TotaldamageShow, 0);
}

struct GuitarFast : GuitarFixture {
  GuitarFast() : GuitarFixture(2) {}
};

TEST_F(GuitarFast, ASixShotVolleyAtDoubleSpeedLeavesEveryThreeFrames) {
  Frames(30 * 5);  // five attacks, two a second: the next volley is the six-shot one
  ASSERT_EQ(Shots(), 15);
  std::vector<uint64_t> at;
  for (int f = 0; f < 30; ++f) {
    const int before = Shots();
    Frames(1);
    if (Shots() > before) at.push_back(engine.frame());
  }
  ASSERT_EQ(Shots(), 21);
  ASSERT_EQ(at.size(), 6u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 3u);  // 0.05 s at 60 frames
}

TEST_F(GuitarCycle, AVolleyStopsWithItsTargetAndStillCountsOnce) {
  UpToTheSixShotVolley();
  Frames(1 + 12);  // the six-shot volley has fired three shots (0.1 s apart)
  ASSERT_EQ(Shots(), 15 + 3);
  Destroy(enemy);
  Frames(60);
  EXPECT_EQ(Shots(), 15 + 3);
  EXPECT_EQ(d->AttackCount, 6);
  EXPECT_TRUE(Projectiles().empty());
}

TEST_F(GuitarCycle, TheClockStopHoldsTheVolleyAndTheCycle) {
  UpToTheSixShotVolley();
  Frames(1 + 12);
  ASSERT_EQ(Shots(), 15 + 3);
  data->isclock = true;
  Frames(180);
  EXPECT_EQ(Shots(), 15 + 3);
  EXPECT_EQ(d->CD, 0);  // the sixth attack emptied the bar of five
  data->isclock = false;
  Frames(2);
  EXPECT_EQ(Shots(), 15 + 3 + 1);  // a fresh cycle: the next volley, of one shot
  EXPECT_EQ(tower->status, 1);
}

// ---- Bass --------------------------------------------------------------------------------------

TEST_F(BassTest, ShotsArePhysicalAndGainTheMassacreShareOnlyWithTheBonus) {
  struct Case {
    bool bonus;
    float rate;
    float carried;
  } cases[] = {
      {true, 0.2f, 180},  // a crit of 150 on 100, then 20 % more
      {false, 0.2f, 150},
      {true, 0.f, 150},
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    auto* t = MakeTower<BassTower>(Vec3{0, 0});
    t->ProjPrefab = MakeBullet<BassProjectile>(1);
    if (c.bonus) t->object().AddComponent<MassacreBonus>();  // no bond entry: the rate stays as set
    TowerDefault* d = t->GetComponent<TowerDefault>();
    d->basicdamage = 100;
    d->damageType = 2;
    d->BasicCritRate = 100;
    d->BasicCritDamageRate = 150;
    d->MassacreDamageRate = c.rate;
    MakeEnemy(Vec3{0, 4}, 10);
    Frames(1);
    ASSERT_EQ(Projectiles().size(), 1u);
    EXPECT_FLOAT_EQ(Projectiles()[0]->damage, c.carried) << c.bonus << " " << c.rate;
    EXPECT_EQ(Projectiles()[0]->damageType, 1);
    EXPECT_EQ(d->AttackCount, 1);
  }
}

struct BassWave : KindsFixture {
  BassTower* tower = nullptr;
  TowerDefault* d = nullptr;

  BassWave() {
    tower = MakeTower<BassTower>(Vec3{0, 0}, 4);
    tower->ProjPrefab = MakeBullet<BassProjectile>();
    tower->hitSound = SoundRef{"boom"};
    templates.push_back(Object::CreateDetached("Wave"));
    Object* w = templates.back().get();
    auto* c = w->AddComponent<CircleCollider>();
    c->radius = 0.3f;
    c->isTrigger = true;
    w->AddComponent<Body>();
    w->AddComponent<AddbufftoEnemy>();
    w->AddComponent<BassSkill>()->hitSound = SoundRef{"thrum"};
    tower->skillPrefab = w;
    d = tower->GetComponent<TowerDefault>();
    d->MAXCD = 0;  // every step is the wave
    d->BasicattackSpeed = 0.2f;
    d->basicdamage = 50;
    d->SkilldamageRate = 100;
  }
  std::vector<BassSkill*> Waves() { return scene().FindObjectsOfType<BassSkill>(); }
};

TEST_F(BassWave, TheWaveCrossesTheRangeInAStraightLineHittingEachEnemyOnceAsItPasses) {
  Object* aimed = MakeEnemy(Vec3{2, 0}, 10);
  Object* beyond = MakeEnemy(Vec3{3.2f, 0}, 20);    // on the line, within its 4 units
  Object* beside = MakeEnemy(Vec3{1.5f, 0.8f}, 30);  // shapes 0.2 apart at the closest
  Object* past = MakeEnemy(Vec3{4.8f, 0}, 40);       // the wave is gone before it gets there
  Frames(1);
  ASSERT_EQ(Waves().size(), 1u);
  BassSkill* w = Waves()[0];
  EXPECT_FLOAT_EQ(w->object().rotation(), 0);  // the tower, facing +x, stands at -90; the wave a quarter on
  EXPECT_FLOAT_EQ(w->Destroytime, 0.4f);
  EXPECT_EQ(w->damageType, 1);
  EXPECT_EQ(d->AttackCount, 1);
  EXPECT_EQ(PlayedCount("boom"), 1);
  Frames(1);  // the wave sets its course on its first frame
  aimed->SetPosition(Vec3{2, -3});  // it flies where the target stood, not after it
  Frames(40);
  EXPECT_TRUE(Waves().empty());
  EXPECT_FLOAT_EQ(Lost(aimed), 0);
  EXPECT_FLOAT_EQ(Lost(beyond), 50);
  EXPECT_FLOAT_EQ(Lost(beside), 0);
  EXPECT_FLOAT_EQ(Lost(past), 0);
  EXPECT_EQ(PlayedCount("thrum"), 1);
  EXPECT_FLOAT_EQ(d->Totaldamage, 50);
}

TEST_F(BassWave, AnEnemyOnTheWayIsHitOnceAndTheWaveNeedsATargetAndTheShotTemplate) {
  Object* aimed = MakeEnemy(Vec3{3, 0}, 10);
  Object* onWay = MakeEnemy(Vec3{1.5f, 0}, 20);
  Frames(40);
  EXPECT_FLOAT_EQ(Lost(aimed), 50);
  EXPECT_FLOAT_EQ(Lost(onWay), 50);

  // Without a target the wave removes itself at once; without the shot template none leaves.
  Frames(300);
  const int waves = d->AttackCount;
  tower->target.Reset();
  tower->Skill();
  EXPECT_EQ(Waves().size(), 1u);
  Frames(1);
  EXPECT_TRUE(Waves().empty());
  tower->ProjPrefab = nullptr;
  tower->target = aimed;
  tower->Skill();
  EXPECT_TRUE(Waves().empty());
  EXPECT_EQ(d->AttackCount, waves + 1);
}

TEST_F(BassWave, TheClockStopHoldsTheWaveAndItsLifetime) {
  Object* aimed = MakeEnemy(Vec3{3.5f, 0}, 10);
  Frames(1);
  ASSERT_EQ(Waves().size(), 1u);
  Ref<Object> wave = &Waves()[0]->object();
  Frames(3);
  data->isclock = true;
  const float x = wave->position().x;
  Frames(120);
  ASSERT_TRUE(wave);
  EXPECT_FLOAT_EQ(wave->position().x, x);
  data->isclock = false;
  Frames(30);
  EXPECT_FALSE(wave);
  EXPECT_FLOAT_EQ(Lost(aimed), 50);  // it still crossed its whole range
}

// ---- Drum --------------------------------------------------------------------------------------

// A road from the spawn point at (-6, 0) to (0, 0), then up to (0, 5); enemies stand still on it.
struct DrumFixture : KindsFixture {
  DrumFixture() {
    Point("SpawnPoint", tags::SpawnPoint, {-6, 0});
    Point("W0", tags::Waypoint, {0, 0});
    Point("W1", tags::Waypoint, {0, 5});
  }
  void Point(const char* name, const char* tag, Vec3 at) {
    Object* o = scene().CreateObject(name);
    o->SetTag(tag);
    o->SetPosition(at);
  }
  Object* Walker(Vec3 at, int waypoint, float movedistance) {
    Object* e = MakeEnemy(at, movedistance);
    e->AddComponent<Body>();
    e->GetComponent<PathFollower>()->currentWaypointIndex = waypoint;
    return e;
  }
  DrumTower* Drum(Vec3 at, float force, float range = 3) {
    auto* t = MakeTower<DrumTower>(at, range);
    templates.push_back(Object::CreateDetached("Ring"));
    Object* r = templates.back().get();
    r->AddComponent<AddbufftoEnemy>();
    r->AddComponent<DrumSkill>()->hitSound = SoundRef{"ring"};
    t->SkillProj = r;
    t->Force = force;
    TowerDefault* d = t->GetComponent<TowerDefault>();
    d->MAXCD = 0;
    d->BasicattackSpeed = 0.1f;
    d->SkilldamageRate = 300;  // 30 physical
    return t;
  }
  static PathFollower& Path(Object* e) { return *e->GetComponent<PathFollower>(); }
};

TEST_F(DrumFixture, TheRingStrikesEveryEnemyInRangeOncePhysicallyAndPushesItAway) {
  DrumTower* t = Drum({-4, 1}, 5);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->ControllerForceAdd = 0.4f;
  Object* a = Walker({-2, 1}, 0, 10);  // beside the road's line, pushed straight along it
  Object* b = Walker({-4, -1.5f}, 0, 20);
  Object* out = Walker({-0.5f, 1}, 0, 30);  // its edge 3.2 from the drum
  Stats(b).defance = 50;
  Frames(2);  // the ring strikes on its first frame
  ASSERT_TRUE(a->GetComponent<DrumKnockback>());
  EXPECT_FLOAT_EQ(a->GetComponent<DrumKnockback>()->speed, 5 * 1.4f);  // straight along the road
  EXPECT_FALSE(b->GetComponent<DrumKnockback>());  // pushed across the road: it does not move
  EXPECT_FLOAT_EQ(Lost(a), 30);
  EXPECT_FLOAT_EQ(Lost(b), 15);
  EXPECT_FLOAT_EQ(Lost(out), 0);
  EXPECT_FLOAT_EQ(d->Totaldamage, 45);
  EXPECT_EQ(d->AttackCount, 0);
  EXPECT_EQ(PlayedCount("ring"), 1);
  Frames(60);
  EXPECT_FLOAT_EQ(Lost(a), 30);  // once per ring
  EXPECT_GT(a->position().x, -2 + 0.5f);
  EXPECT_FLOAT_EQ(b->position().x, -4);
  EXPECT_FLOAT_EQ(b->position().y, -1.5f);
  EXPECT_TRUE(scene().FindObjectsOfType<DrumSkill>().empty());
}

TEST_F(DrumFixture, KnockBackSlidesAlongTheStretchAndStopsAtItsEnds) {
  struct Case {
    const char* what;
    Vec3 drum, enemy;
    int waypoint;
    Vec3 end;  // where the enemy comes to rest
  } cases[] = {
      {"back toward the spawn point, no further", {-3, 0}, {-5, 0}, 0, {-6, 0}},
      {"back down the second stretch, not past its first waypoint", {0, 3}, {0, 1}, 1, {0, 0}},
      {"forward, not past the waypoint ahead", {0, 0.5f}, {0, 3}, 1, {0, 5}},
      {"a short push slides a little", {-5.5f, 0}, {-3, 0}, 0, {-3 + 6 / 8.f, 0}},
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    DrumFixture::Point("SpawnPoint", tags::SpawnPoint, {-6, 0});
    DrumFixture::Point("W0", tags::Waypoint, {0, 0});
    DrumFixture::Point("W1", tags::Waypoint, {0, 5});
    Drum(c.drum, c.what[0] == 'a' ? 6 : 100, 4);
    Object* e = Walker(c.enemy, c.waypoint, 50);
    Frames(120);
    EXPECT_NEAR(e->position().x, c.end.x, 0.05f) << c.what;
    EXPECT_NEAR(e->position().y, c.end.y, 0.05f) << c.what;
    // The path ahead follows the slide: pushed back, more road to walk; forward, less.
    const float along = c.waypoint == 0 ? c.end.x - c.enemy.x : c.end.y - c.enemy.y;
    EXPECT_NEAR(Path(e).movedistance, 50 - along, 0.05f) << c.what;
  }
}

TEST_F(DrumFixture, TheClockStopHoldsTheSlideAndItEndsWithTheEnemysPath) {
  Drum({-5.5f, 0}, 6, 4);
  Object* e = Walker({-3, 0}, 0, 50);
  Frames(3);
  ASSERT_TRUE(e->GetComponent<DrumKnockback>());
  data->isclock = true;
  const float x = e->position().x, m = Path(e).movedistance;
  Frames(60);
  EXPECT_FLOAT_EQ(e->position().x, x);
  EXPECT_FLOAT_EQ(Path(e).movedistance, m);
  data->isclock = false;
  Frames(2);
  EXPECT_GT(e->position().x, x);
  // A dying enemy loses its path follower and stands where it is.
  Destroy(&Path(e));
  Frames(1);
  const float dying = e->position().x;
  Frames(30);
  EXPECT_FLOAT_EQ(e->position().x, dying);
  EXPECT_FALSE(e->GetComponent<DrumKnockback>());
}

// ---- the music ---------------------------------------------------------------------------------

TEST_F(InstrumentTrackTest, EachKindsTrackFadesInWhileOneOfItsTowersStandsOnTheBoard) {
  struct Case {
    const char* what;
    void (*make)(KindsFixture&, Object*);
  } cases[] = {
      {"guitar", [](KindsFixture& f, Object* o) { o->AddComponent<GuitarMusicPlay>(); f.MakeTower<GuitarTower>({0, 0}); }},
      {"bass", [](KindsFixture& f, Object* o) { o->AddComponent<BassMusicPlay>(); f.MakeTower<BassTower>({0, 0}); }},
      {"drum", [](KindsFixture& f, Object* o) { o->AddComponent<DrumPlay>(); f.MakeTower<DrumTower>({0, 0}); }},
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    Object* o = scene().CreateObject("Music");
    auto* track = o->AddComponent<AudioSource>();
    track->loop = true;
    track->volume = 0;
    c.make(*this, o);
    Frames(60);
    EXPECT_GT(track->volume, 0.05f) << c.what;
    Frames(70);
    EXPECT_FLOAT_EQ(track->volume, 0.2f) << c.what;
  }
}

}  // namespace
}  // namespace td::testing_core
