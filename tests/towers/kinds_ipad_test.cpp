// Ipad: physical shots with the Massacre share, and the turning field that pulses ten times on
// the enemies inside it while the tower waits; its size from the range, the clock stop and bans,
// the tower's items on every pulse, and the kind as the game ships it.
#include <algorithm>
#include <cmath>

#include "engine/data/templates.h"
#include "game/board/ChessFamilies.h"
#include "game/bonds/Bond.h"
#include "game/bonds/ElectricBonus.h"
#include "game/bonds/StatBonuses.h"
#include "game/effects/BuffItems.h"
#include "game/match/RefrashButton.h"
#include "game/towers/devices/ipad.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

// Health enough to live through every pulse of a field.
constexpr float kTough = 100000;

struct IpadTest : KindsFixture {
  IpadTower* ipad = nullptr;
  TowerDefault* rec = nullptr;

  // The field as the game ships it, in miniature: a trigger circle of radius 1 before scaling.
  Object* Field() {
    templates.push_back(Object::CreateDetached("Field"));
    Object* t = templates.back().get();
    auto* c = t->AddComponent<CircleCollider>();
    c->radius = 1;
    c->isTrigger = true;
    t->AddComponent<Body>();
    t->AddComponent<AddbufftoEnemy>();
    auto* f = t->AddComponent<IpadSkill>();
    f->hitSound = SoundRef{"pulse"};
    return t;
  }

  // An Ipad at the origin whose next step is its field; 100 magic gives 100 per pulse.
  void Build(float range = 5) {
    ipad = MakeTower<IpadTower>(Vec3{0, 0}, range);
    ipad->SkillProj = Field();
    rec = ipad->GetComponent<TowerDefault>();
    rec->MAXCD = 0;
    rec->basicmagic = 100;
    rec->SkilldamageRate = 100;
  }
  IpadSkill* TheField() {
    auto fields = scene().FindObjectsOfType<IpadSkill>();
    return fields.empty() ? nullptr : fields.front();
  }
  // Frames until the field is gone, at most `limit`; how many passed.
  int RunField(int limit = 400) {
    int n = 0;
    while (TheField() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(IpadTest, FieldPulsesTenTimesOnWhoStaysInsideAndOnlyWhileTheyAre) {
  Build();
  Object* stays = MakeEnemy(Vec3{2, 0}, 10, kTough);
  Object* leaves = MakeEnemy(Vec3{-2, 0}, 20, kTough);
  Object* comesLate = MakeEnemy(Vec3{30, 0}, 30, kTough);
  Object* killed = MakeEnemy(Vec3{0, 2}, 40, kTough);
  Object* outside = MakeEnemy(Vec3{0, 4.5f}, 50, kTough);  // in the tower's range, beyond the field's 4
  Frames(2);
  ASSERT_TRUE(TheField());
  rec->MAXCD = 1000;  // one field in this test
  EXPECT_TRUE(ipad->isSkilling);
  EXPECT_FLOAT_EQ(Lost(stays), 100);  // the first pulse comes on the field's first frame
  Frames(60);  // pulses 2 to 3 have come
  EXPECT_FLOAT_EQ(Lost(leaves), 300);
  leaves->SetPosition(Vec3{30, 5});
  comesLate->SetPosition(Vec3{1, 1});
  engine.Destroy(killed);
  RunField();
  EXPECT_FALSE(TheField());
  EXPECT_FALSE(ipad->isSkilling);
  EXPECT_FLOAT_EQ(Lost(stays), 1000);
  EXPECT_FLOAT_EQ(Lost(leaves), 300);
  EXPECT_FLOAT_EQ(Lost(comesLate), 700);
  EXPECT_FLOAT_EQ(Lost(outside), 0);
  EXPECT_FLOAT_EQ(rec->Totaldamage, 1000 + 300 + 700 + 300);
  EXPECT_FLOAT_EQ(rec->TotaldamageShow, rec->Totaldamage);
  EXPECT_EQ(PlayedCount("pulse"), 10);
}

// Ten pulses half a second apart; the tower fires nothing meanwhile, then starts charging from
// an empty bar one interval after the field is gone.
TEST_F(IpadTest, TowerHoldsFireWhileItsFieldLivesAndShootsAgainOneIntervalLater) {
  Build();
  ipad->ProjPrefab = MakeBullet<IpadProjectile>(30);
  Object* e = MakeEnemy(Vec3{2, 0}, 10, kTough);
  Frames(1);
  rec->MAXCD = 2;
  rec->CD = 2;  // the first step lays the field
  Frames(1);
  ASSERT_TRUE(TheField());
  const int lived = RunField();
  EXPECT_EQ(lived, 10 * 30);
  EXPECT_EQ(rec->CD, 2);
  Frames(1);  // the tower hears the field is gone
  EXPECT_EQ(rec->AttackCount, 0);
  EXPECT_EQ(rec->CD, 0);
  EXPECT_FLOAT_EQ(Lost(e), 1000);
  Frames(59);
  EXPECT_EQ(rec->AttackCount, 0);
  Frames(2);
  EXPECT_EQ(rec->AttackCount, 1);
  EXPECT_EQ(rec->CD, 1);
}

TEST_F(IpadTest, FieldSizeFollowsTheTowersRange) {
  for (float range : {2.f, 4.5f}) {
    SCOPED_TRACE(range);
    engine.ResetScene();
    Build(range);
    const float reach = range * 0.8f;  // the field's radius; enemies are 0.3 across the middle
    MakeEnemy(Vec3{0.5f, 0}, 10, kTough);  // what the tower aims at
    Object* edgeIn = MakeEnemy(Vec3{0, reach + 0.2f}, 20, kTough);
    Object* edgeOut = MakeEnemy(Vec3{0, -(reach + 0.4f)}, 30, kTough);
    Frames(2);
    ASSERT_TRUE(TheField());
    EXPECT_NEAR(TheField()->object().localScale.x, reach, 1e-5);
    EXPECT_NEAR(TheField()->object().localScale.y, reach, 1e-5);
    EXPECT_FLOAT_EQ(Lost(edgeIn), 100);
    EXPECT_FLOAT_EQ(Lost(edgeOut), 0);
  }
}

// The clock stop and a ban stop the turning; the pulses hold only while both are on.
TEST_F(IpadTest, ClockStopAndBanStopTheTurnButOnlyBothTogetherHoldThePulses) {
  struct Case {
    bool clock, ban;
    float pulses, turned;  // after 2 s more
  } cases[] = {
      {false, false, 5, 120 * 0.2f},
      {true, false, 5, 0},
      {false, true, 5, 0},
      {true, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clock) + " " + std::to_string(c.ban));
    engine.ResetScene();
    data->isclock = false;
    Build();
    Object* e = MakeEnemy(Vec3{2, 0}, 10, kTough);
    Frames(2);  // the field and its first pulse
    ASSERT_TRUE(TheField());
    rec->MAXCD = 1000;
    const float turn = TheField()->object().localRotation;
    data->isclock = c.clock;
    rec->beBan = c.ban;
    Frames(120);
    EXPECT_FLOAT_EQ(Lost(e), 100 * c.pulses);
    EXPECT_NEAR(TheField()->object().localRotation - turn, c.turned, 1e-3);
    data->isclock = false;
    rec->beBan = false;
    RunField();
    EXPECT_FLOAT_EQ(Lost(e), 1000);
  }
  data->isclock = false;
}

// Massacre at level 3 with four enemies on the field: shots and pulses gain 14 %. A record's
// share counts only on a tower that carries the bonus.
TEST_F(IpadTest, ShotsArePhysicalAndShotsAndPulsesGainTheMassacreShare) {
  for (bool bonus : {true, false}) {
    SCOPED_TRACE(bonus);
    engine.ResetScene();
    Bond* massacre = scene().CreateObject("Massacre")->AddComponent<Bond>();
    massacre->level = 3;
    Build();
    if (bonus) ipad->object().AddComponent<MassacreBonus>();
    else rec->MassacreDamageRate = 0.5f;
    ipad->ProjPrefab = MakeBullet<IpadProjectile>(30);
    rec->damageType = 2;
    rec->MAXCD = 1;
    Object* shot = MakeEnemy(Vec3{2, 0}, 10, 1000, 50);
    for (int k = 0; k < 3; ++k) MakeEnemy(Vec3{20.f + float(k), 0}, 100, kTough);
    const float share = bonus ? 1.14f : 1.f;
    Frames(20);
    EXPECT_NEAR(Lost(shot), 10 * 0.5f * share, 1e-4);  // through 50 % physical defence
    for (int f = 0; f < 120 && !TheField(); ++f) Frames(1);
    ASSERT_TRUE(TheField());
    EXPECT_NEAR(TheField()->damage, 100 * share, 1e-4);
    EXPECT_EQ(TheField()->damageType, 2);
  }
}

// Every pulse hands the tower's items to the enemies inside: the magic break is on each of them
// once, however many pulses renewed it, and on nobody outside.
TEST_F(IpadTest, EveryPulsePutsTheTowersItemsOnTheEnemiesInside) {
  scene().CreateObject("WorldspaceCanvas");
  Build();
  templates.push_back(Object::CreateDetached("effect"));
  templates.back()->AddComponent<EMDefenceDebuff>();
  Object* item = scene().CreateObject("item");
  auto* special = item->AddComponent<SpecialBuff>();
  auto* kind = item->AddComponent<EMDefenceBuff>();
  kind->specialBuff = special;
  kind->DeBuffpreferb = templates.back().get();
  rec->specialBuffs.emplace_back(item);
  Object* in = MakeEnemy(Vec3{2, 0}, 10, kTough);
  Object* out = MakeEnemy(Vec3{12, 0}, 20, kTough);
  Stats(in).magicdefance = 50;
  Frames(2 + 95);  // four pulses
  EXPECT_EQ(in->GetComponents<EMDefenceDebuff>().size(), 1u);
  EXPECT_FLOAT_EQ(Stats(in).magicdefance, 35);
  EXPECT_TRUE(out->GetComponents<EMDefenceDebuff>().empty());
}

// The shipped one-star piece on the board: its field from the shipped template covers the range
// it is sized by, and the Electric bond at level 3 takes 18 % of its damage and magic as its share.
TEST_F(IpadTest, ShippedPieceLaysItsFieldAndSharesWithTheElectricBond) {
  Bond* electric = scene().CreateObject("Electric")->AddComponent<Bond>();
  electric->level = 3;
  Object* piece = Instantiate(*engine.templates().Get("towers/ipad_1"), Vec3{0, 0}, 0);
  auto* d = piece->GetComponent<TowerDefault>();
  d->isDown = false;
  d->CD = d->MAXCD;
  Object* e = MakeEnemy(Vec3{d->attackRange * 0.7f, 0}, 10, kTough);
  Frames(40);
  IpadSkill* field = TheField();
  ASSERT_TRUE(field);
  EXPECT_NEAR(field->object().localScale.x, d->attackRange * 0.8f, 1e-5);
  EXPECT_FLOAT_EQ(field->damage, d->MagicSkilldamage);
  EXPECT_GT(Lost(e), 0);
  auto* share = piece->GetComponent<ElectricBonus>();
  EXPECT_NEAR(share->elcdamage, d->damage * 0.18f, 1e-3);
  EXPECT_NEAR(share->elcmagic, d->magic * 0.18f, 1e-3);
}

// The kind as the game ships it: a tier-4 device of the Electric and Massacre bonds at three
// stars, its field sized by its range, sold from stage 1's tier-4 cards and merged by its managers.
TEST(IpadData, PiecesFieldCardAndStageListsAreShipped) {
  RegisterGameComponents();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", 1});
  struct Piece {
    const char* name;
    int star, sell;
  } pieces[] = {{"towers/ipad_1", 1, 4}, {"towers/ipad_2", 2, 11}, {"towers/ipad_3", 3, 34}};
  float lastDamage = 0;
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.name);
    std::string error;
    Object* t = engine.templates().Get(p.name, &error);
    ASSERT_TRUE(t) << error;
    auto* d = t->GetComponent<TowerDefault>();
    auto* tower = t->GetComponent<IpadTower>();
    ASSERT_TRUE(d && tower);
    EXPECT_EQ(d->towername, "Ipad");
    EXPECT_EQ(d->Star, p.star);
    EXPECT_EQ(d->sellmoney, p.sell);
    EXPECT_GT(d->basicdamage, lastDamage);
    lastDamage = d->basicdamage;
    EXPECT_FALSE(d->skilleffect.empty());
    EXPECT_EQ(d->bondname, (std::vector<std::string>{"Electric", "Massacre"}));
    EXPECT_TRUE(t->GetComponent<ElectricBonus>() && t->GetComponent<MassacreBonus>());
    EXPECT_EQ(t->GetComponent<IpadPiece1>() != nullptr, p.star == 1);
    EXPECT_EQ(t->GetComponent<IpadPiece2>() != nullptr, p.star == 2);
    ASSERT_TRUE(tower->ProjPrefab);
    EXPECT_TRUE(tower->ProjPrefab->GetComponent<IpadProjectile>());
    ASSERT_TRUE(tower->SkillProj);
    Object* field = tower->SkillProj.get();
    ASSERT_TRUE(field->GetComponent<IpadSkill>());
    auto* shape = field->GetComponent<Collider>();
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->isTrigger);
    EXPECT_TRUE(field->GetComponent<Body>() && field->GetComponent<AddbufftoEnemy>());
  }
  Object* card = engine.templates().Get("cards/ipad");
  ASSERT_TRUE(card);
  auto* button = card->GetComponent<IpadButton>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->towerCost, 4);

  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(std::any_of(shop->TowerButton4.begin(), shop->TowerButton4.end(),
                          [](const Ref<Object>& c) { return c && c->GetComponent<IpadButton>(); }));
  Object* merges = engine.scene().Find("ChessMergeManager");
  ASSERT_TRUE(merges);
  ASSERT_TRUE(merges->GetComponent<IpadMerge1>() && merges->GetComponent<IpadMerge2>());
  EXPECT_EQ(merges->GetComponent<IpadMerge1>()->twoStarPrefab->name, "ipad_2");
  EXPECT_EQ(merges->GetComponent<IpadMerge2>()->threeStarPrefab->name, "ipad_3");
}

}  // namespace
}  // namespace td::testing_core
