// Sun: the growing fire beam, the area blow and the mode button between them; Earth: its shots,
// its fighters in three places, how far they go and what they take from the tower.
#include <cmath>

#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/board/Sun100money.h"
#include "game/fighters/FighterDefault.h"
#include "game/match/SceneNames.h"
#include "game/towers/core/SkillButton.h"
#include "game/towers/planets/earth.h"
#include "game/towers/planets/sun.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

struct SunTest : KindsFixture {
  SunTower* sun = nullptr;
  TowerDefault* rec = nullptr;
  LineRenderer* beam = nullptr;
  SkillButton* modeButton = nullptr;
  Object* critTemplate = nullptr;

  // A Sun at the origin with range 5, damage 50 and magic skill damage 100, its beam and its
  // mode button as children.
  void Build() {
    sun = MakeTower<SunTower>({0, 0, 0});
    rec = sun->GetComponent<TowerDefault>();
    rec->basicdamage = 50;
    rec->basicmagic = 100;
    rec->SkilldamageRate = 100;
    rec->damageType = 2;
    rec->MAXCD = 0;
    sun->object().AddComponent<AddbufftoEnemy>();
    beam = scene().CreateObject("Beam", &sun->object())->AddComponent<LineRenderer>();
    sun->laserLine = beam;
    Object* b = scene().CreateObject("ModeButton", &sun->object());
    b->AddComponent<RectTransform>();
    b->AddComponent<Button>();
    modeButton = b->AddComponent<SkillButton>();
    templates.push_back(Object::CreateDetached("Crit"));
    critTemplate = templates.back().get();
    critTemplate->SetTag("CritMark");
    sun->critEffect = critTemplate;
  }
  size_t CritMarks() { return scene().FindAllWithTag("CritMark").size(); }
};

TEST_F(SunTest, BeamHeatGrowsByAFiftiethOfTheDamageEachTickUpToTenTimesAndStartsColdOnANewTarget) {
  Build();
  // Small enough for a frame's share of the heat to show in its health.
  Object* enemy = MakeEnemy({3, 0, 0}, 10, 1e4f);
  Frames(1);
  ASSERT_TRUE(sun->isAttacking);
  EXPECT_TRUE(beam->enabled());
  // Every frame the enemy loses last tick's heat over the frame, and the heat rises by 1.
  float heat = sun->lineDamage, lost = Lost(enemy);
  EXPECT_FLOAT_EQ(heat, 1);
  EXPECT_FLOAT_EQ(lost, 0);  // the first tick on a target deals nothing
  for (int f = 0; f < 600; ++f) {
    Frames(1);
    ASSERT_NEAR(Lost(enemy) - lost, heat / 60, 1e-2) << "frame " << f;
    ASSERT_FLOAT_EQ(sun->lineDamage, std::min(heat + 1, 500.f)) << "frame " << f;
    heat = sun->lineDamage;
    lost = Lost(enemy);
  }
  EXPECT_FLOAT_EQ(sun->lineDamage, 500);
  EXPECT_NEAR(rec->Totaldamage, Lost(enemy), 1);
  EXPECT_EQ(beam->startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(beam->endColor, (Color{1, 1, 1, 1}));
  EXPECT_EQ(beam->colorKeys.size(), 3u);
  EXPECT_EQ(beam->textureMode, 1);

  // The target stops being an enemy: the heat is gone and the next one is burnt from nothing.
  enemy->SetTag("Dyingenemy");
  Object* next = MakeEnemy({-3, 0, 0}, 20, 1e7f);
  Frames(2);
  EXPECT_EQ(sun->target.get(), next);
  EXPECT_LE(sun->lineDamage, 2);
}

// One blow per interval on every enemy strictly within range, of magic skill damage plus 0.8
// times the damage, through the crit roll; only a drawn crit shows its mark.
TEST_F(SunTest, AreaBlowHitsEveryEnemyStrictlyInRangeWithTheCritRoll) {
  struct Case {
    float critRate, critDamage, blow;
    bool mark;
  } cases[] = {{0, 150, 140, false}, {100, 150, 210, true}, {120, 150, 238, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("crit rate " + std::to_string(c.critRate));
    engine.ResetScene();
    Build();
    rec->BasicCritRate = c.critRate;
    rec->BasicCritDamageRate = c.critDamage;
    sun->isAreaAttack = true;
    Object* near = MakeEnemy({2, 0, 0}, 10, 1e6f);
    Object* other = MakeEnemy({0, -4, 0}, 30, 1e6f);
    Object* edge = MakeEnemy({5, 0, 0}, 40, 1e6f);
    Frames(1);
    EXPECT_EQ(rec->AttackCount, 1);
    EXPECT_FALSE(beam->enabled());
    EXPECT_FLOAT_EQ(Lost(near), c.blow);
    EXPECT_FLOAT_EQ(Lost(other), c.blow);
    EXPECT_FLOAT_EQ(Lost(edge), 0);
    EXPECT_EQ(CritMarks() > 0, c.mark);
    Frames(60);  // one attack a second
    EXPECT_EQ(rec->AttackCount, 2);
    EXPECT_FLOAT_EQ(Lost(near), 2 * c.blow);
  }
}

TEST_F(SunTest, ModeButtonFindsTheSunAndSwitchesFromTheBeamToBlowsAtTheNextTick) {
  Build();
  Object* enemy = MakeEnemy({3, 0, 0}, 10, 1e7f);
  Frames(30);
  ASSERT_EQ(modeButton->sunTower.get(), sun);
  EXPECT_EQ(rec->AttackCount, 0);
  EXPECT_TRUE(beam->enabled());
  modeButton->ChangeSkill();
  EXPECT_TRUE(sun->isAreaAttack);
  const float before = Lost(enemy);
  Frames(2);
  EXPECT_EQ(rec->AttackCount, 1);
  EXPECT_FALSE(beam->enabled());
  EXPECT_NEAR(Lost(enemy) - before, 140, 1);
  // And back: the blows end and the beam starts cold.
  modeButton->ChangeSkill();
  Frames(61);
  EXPECT_TRUE(beam->enabled());
  EXPECT_EQ(rec->AttackCount, 1);
  EXPECT_LT(sun->lineDamage, 65);
}

// The clock stop holds both modes; a ban holds the beam, but blows already under way go on (the
// area loop does not look at the ban).
TEST_F(SunTest, TheClockStopHoldsBothModesAndABanOnlyTheBeam) {
  struct Case {
    bool area, clock, goesOn;
  } cases[] = {{false, true, false}, {false, false, false}, {true, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.area ? "area" : "beam") << (c.clock ? ", clock stop" : ", ban"));
    engine.ResetScene();
    data->isclock = false;
    Build();
    sun->isAreaAttack = c.area;
    Object* enemy = MakeEnemy({3, 0, 0}, 10, 1e7f);
    Frames(70);
    ASSERT_GT(Lost(enemy), 0);
    if (c.clock) data->isclock = true;
    else rec->beBan = true;
    Frames(2);
    const float lost = Lost(enemy);
    Frames(150);
    EXPECT_EQ(Lost(enemy) > lost, c.goesOn);
  }
}

// The shipped pieces: the gift of the two-star and three-star Sun, whose mode button is wired.
TEST_F(SunTest, TheGiftGrantsTheShippedTwoAndThreeStarSunWithAWorkingModeButton) {
  for (int k = 0; k < 2; ++k) scene().CreateObject("Cell")->SetTag(tags::YesDownSlot);
  auto* gift = scene().CreateObject("SunGift")->AddComponent<Sun100money>();
  gift->gameData = data;
  gift->towerPrefab2 = engine.templates().Get("towers/sun_2");
  gift->towerPrefab3 = engine.templates().Get("towers/sun_3");
  data->Money = 130;
  Frames(2);
  std::vector<SunTower*> suns = scene().FindObjectsOfType<SunTower>();
  ASSERT_EQ(suns.size(), 2u);
  std::vector<int> stars;
  for (SunTower* s : suns) {
    stars.push_back(s->GetComponent<TowerDefault>()->Star);
    auto* button = s->object().FindChild("ModeCanvas/ModeButton")->GetComponent<SkillButton>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->sunTower.get(), s);
    ASSERT_TRUE(s->laserLine);
    button->ChangeSkill();
    EXPECT_TRUE(s->isAreaAttack);
  }
  std::sort(stars.begin(), stars.end());
  EXPECT_EQ(stars, (std::vector<int>{2, 3}));
}

struct EarthTest : KindsFixture {
  EarthTower* earth = nullptr;
  TowerDefault* rec = nullptr;

  // An Earth at `at` with range 3 that summons the shipped fighter; damage 10 at skill rate 200
  // makes fighters that strike for 20.
  void Build(Vec3 at = {0, 0, 0}) {
    earth = MakeTower<EarthTower>(at, 3);
    earth->fighterPrefab = engine.templates().Get("fighters/earth");
    earth->fighterMaxhealth = 150;
    earth->gameData = data;
    rec = earth->GetComponent<TowerDefault>();
    rec->basicmagic = 70;
    rec->SkilldamageRate = 200;
    rec->BasicattackSpeed = 5;
  }
  std::vector<Earthfighter*> Fighters() { return scene().FindObjectsOfType<Earthfighter>(); }
  Earthfighter* InSlot(int k) {
    Object* o = earth->fighters[k].get();
    return o ? o->GetComponent<Earthfighter>() : nullptr;
  }
};

TEST_F(EarthTest, ShootsEveryStepAndSummonsIntoThreePlacesThenKeepsTrying) {
  Build({2, 3, 0});
  earth->ProjPrefab = MakeBullet<EarthProjectile>();
  rec->MAXCD = 3;
  MakeEnemy({4, 3, 0}, 10, 1e6f);
  // Fighters alive after each attack: a summon comes with every fourth shot.
  std::vector<size_t> seen;
  std::vector<int> cds;
  int last = 0;
  for (int f = 0; f < 60 * 5 && seen.size() < 15; ++f) {
    Frames(1);
    if (rec->AttackCount == last) continue;
    last = rec->AttackCount;
    seen.push_back(Fighters().size());
    cds.push_back(rec->CD);
  }
  EXPECT_EQ(seen, (std::vector<size_t>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
  EXPECT_EQ(cds, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
  const Vec3 homes[] = {{2, 2.3f, 0}, {1.5f, 3.5f, 0}, {2.5f, 3.5f, 0}};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(InSlot(k)) << k;
    EXPECT_NEAR(Distance(InSlot(k)->startposition, homes[k]), 0, 1e-5) << k;
  }
  EXPECT_EQ(earth->AddToFirstEmptySlot(scene().CreateObject("extra")), -1);
  EXPECT_FALSE(EarthTower::ContainsNull(earth->fighters));
  // Selling the tower takes its fighters along.
  Destroy(&earth->object());
  Frames(1);
  EXPECT_TRUE(Fighters().empty());
}

TEST_F(EarthTest, FighterStaysWithinTheTowersRangeAndStrikesWithTheTowersSkillDamage) {
  Build();
  rec->MAXCD = 0;
  rec->BasicattackSpeed = 0.01f;  // one summon, no more steps for a long time
  Object* first = MakeEnemy({2, 0, 0}, 10, 1e6f);
  Frames(2);
  Earthfighter* f = InSlot(0);
  ASSERT_TRUE(f);
  FighterDefault& d = *f->GetComponent<FighterDefault>();
  EXPECT_FLOAT_EQ(d.MaxHealth, 150);
  EXPECT_FLOAT_EQ(d.basicdefence, 10);
  EXPECT_FLOAT_EQ(d.basicmagicdefence, 10);
  EXPECT_FLOAT_EQ(d.basicdamage, 20);
  EXPECT_EQ(f->earthTower.get(), earth);
  // Out of the tower's range, even right next to the fighter: it stays home.
  Destroy(first);
  Object* far = MakeEnemy({0, -3.5f, 0}, 5, 1e6f);
  Frames(120);
  EXPECT_FALSE(f->target);
  EXPECT_NEAR(Distance2D(f->object().position(), f->startposition), 0, 0.06f);
  EXPECT_FLOAT_EQ(Lost(far), 0);
  // Within range: it walks over, holds it and strikes it on the blow frames.
  Object* close = MakeEnemy({1.5f, -1, 0}, 4, 1e6f);
  Frames(240);
  EXPECT_EQ(f->target.get(), close);
  EXPECT_TRUE(f->isblock);
  EXPECT_EQ(Stats(close).blocktarget.get(), &f->object());
  EXPECT_GT(Lost(close), 0);
  EXPECT_NEAR(std::fmod(Lost(close), 20.f), 0, 1e-3);  // whole blows of 20, no crits
  EXPECT_NEAR(std::abs(f->object().localScale.x), 0.35f, 1e-6);
}

}  // namespace
}  // namespace td::testing_core
