// Camera, Earphone and Phone: the Camera's instant white and red beams, the Earphone's bullets
// through the ignore-defence intake, the Phone's burst, and the clock stop and items on all three.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/data/templates.h"
#include "engine/render/render.h"
#include "game/board/ChessFamilies.h"
#include "game/bonds/ElectricBonus.h"
#include "game/bonds/SniperBonus.h"
#include "game/bonds/StatBonuses.h"
#include "game/effects/BuffItems.h"
#include "game/match/RefrashButton.h"
#include "game/towers/devices/camera.h"
#include "game/towers/devices/earphone.h"
#include "game/towers/devices/phone.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

struct DevicesTest : KindsFixture {
  Object* Template(const char* name) {
    templates.push_back(Object::CreateDetached(name));
    return templates.back().get();
  }

  // A Camera with its beam on a lens child, its own applier and a shutter sound.
  CameraTower* MakeCamera(Vec3 at, float range = 5) {
    auto* cam = MakeTower<CameraTower>(at, range);
    cam->object().AddComponent<AddbufftoEnemy>();
    Object* lens = scene().CreateObject("Lens", &cam->object());
    lens->SetPosition(at + Vec3{0, 0.3f});
    auto* line = lens->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.2f;
    cam->laserLine = line;
    cam->tower = lens;
    cam->hitSound = SoundRef{"shutter"};
    return cam;
  }
  EarphoneTower* MakeEarphone(Vec3 at) {
    auto* t = MakeTower<EarphoneTower>(at);
    t->ProjPrefab = MakeBullet<EarphoneProjectile>(20);
    t->SkillProj = MakeBullet<EarphoneProjectile>(20);
    return t;
  }
  PhoneTower* MakePhone(Vec3 at, float range = 5) {
    auto* t = MakeTower<PhoneTower>(at, range);
    t->ProjPrefab = MakeBullet<PhoneProjectile>(20);
    t->SkillProj = MakeBullet<PhoneProjectile>(20);
    return t;
  }
  static TowerDefault& Rec(Behaviour* t) { return *t->GetComponent<TowerDefault>(); }

  // A stun item worn by the tower: its hits put a stun on the enemy.
  void EquipStun(TowerDefault& rec) {
    Object* effect = Template("stun");
    effect->AddComponent<dizzyDebuff>();
    Object* item = scene().CreateObject("item");
    auto* special = item->AddComponent<SpecialBuff>();
    auto* kind = item->AddComponent<dizzyBuff>();
    kind->specialBuff = special;
    kind->DeBuffpreferb = effect;
    rec.specialBuffs.emplace_back(item);
  }
};

// White flashes of the crit-rolled damage, a red beam of the skill damage when the bar is full,
// both times the Sniper bond, from the lens to the target at once; each thins away in 0.3 s.
TEST_F(DevicesTest, CameraFlashesWhiteThenRedAtOnceWithTheSniperBondAndFades) {
  CameraTower* cam = MakeCamera(Vec3{0, 0});
  TowerDefault& d = Rec(cam);
  d.MAXCD = 1;                 // attack, skill, attack, ...
  d.SkilldamageRate = 300;     // skill damage 30
  d.SniperDamageAdd = 0.5f;
  Object* e = MakeEnemy(Vec3{3, 0}, 10);
  auto* line = cam->laserLine.get();

  Frames(1);  // the first flash comes in the frame the Camera first sees the enemy
  EXPECT_FLOAT_EQ(Lost(e), 15);
  EXPECT_EQ(d.AttackCount, 1);
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(line->startColor, (Color{1, 1, 1, 1}));
  // The lens turns with the tower, which faces the target.
  EXPECT_NEAR(line->GetPosition(0).x, 0.3f, 1e-5);
  EXPECT_NEAR(line->GetPosition(0).y, 0, 1e-5);
  EXPECT_EQ(line->GetPosition(1), (Vec3{3, 0}));
  EXPECT_EQ(PlayedCount("shutter"), 1);
  Frames(9);
  EXPECT_NEAR(line->startWidth, 0.2f * (1 - 9.f / 18), 1e-4);  // thinning over 18 frames
  Frames(10);
  EXPECT_FALSE(line->enabled());
  EXPECT_FLOAT_EQ(line->startWidth, 0.2f);

  Frames(41);  // one second after the first: the red beam
  EXPECT_FLOAT_EQ(Lost(e), 15 + 45);
  EXPECT_EQ(d.AttackCount, 1);
  EXPECT_EQ(line->startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(line->endColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(d.CD, 0);
  Frames(60);
  EXPECT_EQ(line->startColor, (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(d.Totaldamage, 75);
  EXPECT_FLOAT_EQ(d.TotaldamageShow, 75);
  EXPECT_EQ(PlayedCount("shutter"), 3);
  EXPECT_TRUE(scene().FindObjectsOfType<StandardProjectile>().empty());
}

// The target is chosen every frame, so the beam goes to whichever enemy is furthest along the
// path; with no enemy in range the beam is hidden at once, even mid-fade.
TEST_F(DevicesTest, CameraBeamFollowsTheEnemyNearestTheEndAndHidesWithoutOne) {
  CameraTower* cam = MakeCamera(Vec3{0, 0});
  Object* a = MakeEnemy(Vec3{2, 0}, 10);
  Object* b = MakeEnemy(Vec3{0, 2}, 20);
  Frames(1);
  EXPECT_EQ(cam->target.get(), a);
  b->GetComponent<PathFollower>()->movedistance = 5;
  Frames(1);
  EXPECT_EQ(cam->target.get(), b);
  Frames(60);
  EXPECT_EQ(cam->laserLine->GetPosition(1), (Vec3{0, 2}));
  EXPECT_FLOAT_EQ(Lost(b), 10);
  Frames(3);
  a->SetPosition(Vec3{9, 0});
  b->SetPosition(Vec3{0, 9});
  Frames(1);
  EXPECT_FALSE(cam->target);
  EXPECT_FALSE(cam->laserLine->enabled());
  EXPECT_FLOAT_EQ(cam->laserLine->startWidth, 0.2f);
}

// Two Cameras flash in the same frame at an enemy the first one kills: the second does not hit
// the dying enemy, and credits nothing.
TEST_F(DevicesTest, CameraDoesNotStrikeATargetKilledEarlierInTheSameFrame) {
  CameraTower* first = MakeCamera(Vec3{0, 0});
  CameraTower* second = MakeCamera(Vec3{0, 1});
  Ref<Object> e = MakeEnemy(Vec3{3, 0}, 10);
  Frames(1);  // both flash once
  Stats(e.get()).currentHealth = 5;
  Frames(60);  // both flash again in this frame; the first one's flash kills
  EXPECT_FALSE(e);
  EXPECT_FLOAT_EQ(Rec(first).Totaldamage, 20);
  EXPECT_FLOAT_EQ(Rec(second).Totaldamage, 10);
  EXPECT_EQ(Rec(second).AttackCount, 1);
}

// Both intakes against high defences: the Bigkiller share is ignored, the skill's second hit
// ignores defence entirely, and both hits of the skill count in the total.
TEST_F(DevicesTest, EarphoneHitsThroughTheIgnoredShareOfHighDefences) {
  const struct {
    float defence, ignore;
    float normal, skill;  // health lost to a normal bullet of 10, to a skill bullet (10 + 40 true)
  } cases[] = {
      {80, 0, 2, 2 + 40},
      {80, 0.5f, 6, 6 + 40},
      {100, 0, 0, 0 + 40},
      {150, 0.2f, -2, -2 + 40},  // 120 % kept: the hit heals, as the intake has no floor
      {100, 1, 10, 10 + 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.defence);
    SCOPED_TRACE(c.ignore);
    engine.ResetScene();
    EarphoneTower* t = MakeEarphone(Vec3{0, 0});
    TowerDefault& d = Rec(t);
    d.MAXCD = 1;
    d.SkilldamageRate = 400;
    d.damageType = 2;  // the normal bullet is physical all the same
    d.BigkillerIgnoreRate = c.ignore;
    Object* e = MakeEnemy(Vec3{2, 0}, 10, 1000, c.defence);
    Frames(20);
    EXPECT_NEAR(Lost(e), c.normal, 1e-3);
    EXPECT_EQ(d.AttackCount, 1);
    Frames(60);
    EXPECT_NEAR(Lost(e) - c.normal, c.skill, 1e-3);
    EXPECT_NEAR(d.Totaldamage, Lost(e), 1e-3);
    EXPECT_NEAR(d.TotaldamageShow, d.Totaldamage, 1e-3);
    EXPECT_EQ(d.AttackCount, 1);
  }
}

// The skill bullet carries the normal damage; its true hit is the tower's skill damage when it
// lands, and a skill crit (only when skills may crit) raises the first hit alone.
TEST_F(DevicesTest, EarphoneSkillBulletCarriesTheAttackDamageAndTheSkillDamageAtItsLanding) {
  EarphoneTower* t = MakeEarphone(Vec3{0, 0});
  TowerDefault& d = Rec(t);
  d.MAXCD = 0;  // every step is the skill
  d.SkilldamageRate = 500;
  d.BasicCritRate = 200;  // every roll crits: 10 * (200 + 150 - 100) / 100 = 25
  d.BuffCanSkillCrit = true;
  Object* e = MakeEnemy(Vec3{4, 0}, 10, 1000, 50);
  Frames(1);
  auto bullets = scene().FindObjectsOfType<EarphoneProjectile>();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_TRUE(bullets[0]->isSkill);
  EXPECT_EQ(bullets[0]->damageType, 1);
  EXPECT_FLOAT_EQ(bullets[0]->damage, 25);
  d.PsySkilldamage = 100;  // the skill damage changes while the bullet flies
  Frames(15);
  EXPECT_FLOAT_EQ(Lost(e), 25 * 0.5f + 100);
}

// Two enemies in range: five skill shots A, B, A, B, A, a fifth of an interval apart; then the
// bar is empty and the tower's target is the last enemy shot.
TEST_F(DevicesTest, PhoneBurstSpreadsItsFiveShotsOverTheEnemiesInTurn) {
  PhoneTower* t = MakePhone(Vec3{0, 0});
  TowerDefault& d = Rec(t);
  d.MAXCD = 0;
  d.SkilldamageRate = 200;
  d.BasicattackSpeed = 2;  // shots 0.1 s apart
  Object* a = MakeEnemy(Vec3{2, 0}, 10);
  Object* b = MakeEnemy(Vec3{0, 2}, 20);
  Object* far = MakeEnemy(Vec3{7, 0}, 1);
  std::vector<Object*> aimed;
  std::vector<int> frames;
  for (int f = 1; f <= 40; ++f) {
    Frames(1);
    for (PhoneProjectile* p : scene().FindObjectsOfType<PhoneProjectile>())
      if (!p->started()) {  // fired this frame
        aimed.push_back(p->target.get());
        frames.push_back(f);
      }
  }
  EXPECT_EQ(aimed, (std::vector<Object*>{a, b, a, b, a}));
  EXPECT_EQ(frames, (std::vector<int>{1, 7, 13, 19, 25}));
  EXPECT_EQ(t->target.get(), a);
  EXPECT_EQ(d.CD, 0);
  EXPECT_EQ(d.AttackCount, 0);
  EXPECT_FLOAT_EQ(Lost(a), 60);
  EXPECT_FLOAT_EQ(Lost(b), 40);
  EXPECT_FLOAT_EQ(Lost(far), 0);
}

// The burst ends early once no enemy is left to shoot: its only target died after two shots.
// An enemy right on the range's edge is a target but never in a burst's reach: that burst fires
// nothing and still empties the bar.
TEST_F(DevicesTest, PhoneBurstEndsWhenNoEnemyIsLeftWithinReach) {
  PhoneTower* t = MakePhone(Vec3{0, 0});
  TowerDefault& d = Rec(t);
  d.MAXCD = 0;
  d.SkilldamageRate = 100;
  d.BasicattackSpeed = 0.5f;  // shots 0.4 s apart
  Ref<Object> e = MakeEnemy(Vec3{1, 0}, 10, 20);
  Frames(60);
  EXPECT_FALSE(e);
  EXPECT_FLOAT_EQ(Rec(t).Totaldamage, 20);
  // Two bullets were fired; none is left waiting for a third.
  EXPECT_TRUE(scene().FindObjectsOfType<PhoneProjectile>().empty());
  EXPECT_EQ(d.CD, 0);

  engine.ResetScene();
  PhoneTower* edge = MakePhone(Vec3{0, 0}, 3);
  Rec(edge).MAXCD = 1;
  Rec(edge).BasicattackCDAdd = 1;
  MakeEnemy(Vec3{3, 0}, 10);
  Frames(1);  // a normal shot fills the bar
  EXPECT_EQ(Rec(edge).CD, 1);
  EXPECT_EQ(scene().FindObjectsOfType<PhoneProjectile>().size(), 1u);
  Frames(60);  // the burst finds nobody strictly within range
  EXPECT_EQ(Rec(edge).CD, 0);
  EXPECT_EQ(Rec(edge).AttackCount, 1);
}

TEST_F(DevicesTest, PhoneBulletTurnsItsNoseAlongItsFlight) {
  Object* e = MakeEnemy(Vec3{0, 5}, 10);
  Object* o = Instantiate(*MakeBullet<PhoneProjectile>(), Vec3{0, 0}, 0);
  o->GetComponent<PhoneProjectile>()->SetTarget(e);
  Frames(2);
  EXPECT_NEAR(o->rotation(), 180, 1e-3);  // flying up (90 degrees) plus a quarter turn
  e->SetPosition(Vec3{-5, o->position().y});
  Frames(1);
  EXPECT_NEAR(std::fmod(o->rotation() + 360, 360), 270, 1e-3);
}

// While the clock stands none of the three attacks; a Phone burst holds where it is and goes on
// with its shots after.
TEST_F(DevicesTest, ClockStopFreezesEveryAttackAndHoldsAPhoneBurst) {
  const struct {
    const char* kind;
    std::function<Behaviour*(DevicesTest&)> make;
  } kinds[] = {
      {"Camera", [](DevicesTest& f) -> Behaviour* { return f.MakeCamera(Vec3{0, 0}); }},
      {"Earphone", [](DevicesTest& f) -> Behaviour* { return f.MakeEarphone(Vec3{0, 0}); }},
      {"Phone", [](DevicesTest& f) -> Behaviour* { return f.MakePhone(Vec3{0, 0}); }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    engine.ResetScene();
    Behaviour* t = k.make(*this);
    TowerDefault& d = Rec(t);
    d.MAXCD = 2;
    d.SkilldamageRate = 100;
    d.BasicattackSpeed = 2;
    Object* e = MakeEnemy(Vec3{1, 0}, 10);
    Frames(61);  // a few cycles, ending in the middle of a Phone burst
    data->isclock = true;
    Frames(10);  // shots in flight land
    const float lost = Lost(e);
    Frames(120);
    EXPECT_FLOAT_EQ(Lost(e), lost);
    EXPECT_TRUE(scene().FindObjectsOfType<StandardProjectile>().empty());
    data->isclock = false;
    Frames(60);
    EXPECT_GT(Lost(e), lost);
  }
}

// The tower's items go onto the enemy with every hit: through the Camera's own applier for its
// beams, through the bullets for the other two.
TEST_F(DevicesTest, ItemsWornByTheTowerGoOnTheEnemyWithEveryKindOfHit) {
  const struct {
    const char* kind;
    int maxcd;
    std::function<Behaviour*(DevicesTest&)> make;
  } kinds[] = {
      {"Camera attack", 100, [](DevicesTest& f) -> Behaviour* { return f.MakeCamera(Vec3{0, 0}); }},
      {"Camera skill", 0, [](DevicesTest& f) -> Behaviour* { return f.MakeCamera(Vec3{0, 0}); }},
      {"Earphone attack", 100, [](DevicesTest& f) -> Behaviour* { return f.MakeEarphone(Vec3{0, 0}); }},
      {"Earphone skill", 0, [](DevicesTest& f) -> Behaviour* { return f.MakeEarphone(Vec3{0, 0}); }},
      {"Phone attack", 100, [](DevicesTest& f) -> Behaviour* { return f.MakePhone(Vec3{0, 0}); }},
      {"Phone burst", 0, [](DevicesTest& f) -> Behaviour* { return f.MakePhone(Vec3{0, 0}); }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    engine.ResetScene();
    scene().CreateObject("WorldspaceCanvas");
    Behaviour* t = k.make(*this);
    Rec(t).MAXCD = k.maxcd;
    Rec(t).SkilldamageRate = 100;
    EquipStun(Rec(t));
    Object* e = MakeEnemy(Vec3{2, 0}, 10);
    Frames(20);
    EXPECT_TRUE(e->GetComponent<dizzyDebuff>());
    EXPECT_GT(Lost(e), 0);
  }
}

// The kinds as the game ships them: tier, bonds and their bonus behaviours, sell values by star,
// the card, the shop list of its tier and the merges of stage 1.
template <class Tower, class Bonus, class Button, class Merge1, class Merge2, class Piece1, class Piece2>
void ExpectShipped(Engine& engine, const std::string& kind, const char* towername, int tier,
                   const std::vector<std::string>& bonds) {
  SCOPED_TRACE(kind);
  const int sells[] = {tier, 3 * tier - 1, 9 * tier - 2};
  for (int star = 1; star <= 3; ++star) {
    std::string error;
    Object* t = engine.templates().Get("towers/" + kind + "_" + std::to_string(star), &error);
    ASSERT_TRUE(t) << error;
    auto* d = t->GetComponent<TowerDefault>();
    ASSERT_TRUE(d && t->GetComponent<Tower>());
    EXPECT_EQ(d->towername, towername);
    EXPECT_EQ(d->Star, star);
    EXPECT_EQ(d->sellmoney, sells[star - 1]);
    EXPECT_EQ(d->bondname, bonds);
    EXPECT_FALSE(d->skilleffect.empty());
    EXPECT_TRUE(t->GetComponent<ElectricBonus>() && t->GetComponent<Bonus>());
    EXPECT_EQ(t->GetComponent<Piece1>() != nullptr, star == 1);
    EXPECT_EQ(t->GetComponent<Piece2>() != nullptr, star == 2);
  }
  Object* card = engine.templates().Get("cards/" + kind);
  ASSERT_TRUE(card && card->GetComponent<Button>());
  EXPECT_EQ(card->GetComponent<Button>()->towerCost, tier);

  auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
  ASSERT_TRUE(shop);
  const std::vector<Ref<Object>>* lists[] = {&shop->TowerButton1, &shop->TowerButton2, &shop->TowerButton3,
                                             &shop->TowerButton4, &shop->TowerButton5};
  for (int t = 1; t <= 5; ++t)
    EXPECT_EQ(std::any_of(lists[t - 1]->begin(), lists[t - 1]->end(),
                          [](const Ref<Object>& c) { return c && c->GetComponent<Button>(); }),
              t == tier)
        << "tier " << t;
  Object* merges = engine.scene().Find("ChessMergeManager");
  ASSERT_TRUE(merges && merges->GetComponent<Merge1>() && merges->GetComponent<Merge2>());
  EXPECT_EQ(merges->GetComponent<Merge1>()->twoStarPrefab->name, kind + "_2");
  EXPECT_EQ(merges->GetComponent<Merge2>()->threeStarPrefab->name, kind + "_3");
}

TEST(DevicesData, PiecesCardsAndStageListsAreShipped) {
  RegisterGameComponents();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", 1});
  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  ExpectShipped<CameraTower, SniperBonus, CameraButton, CameraMerge1, CameraMerge2, CameraPiece1, CameraPiece2>(
      engine, "camera", "Camera", 3, {"Electric", "Sniper"});
  ExpectShipped<EarphoneTower, BigkillBonus, EarphoneButton, EarphoneMerge1, EarphoneMerge2, EarphonePiece1,
                EarphonePiece2>(engine, "earphone", "Earphone", 2, {"Electric", "Bigkiller"});
  ExpectShipped<PhoneTower, SpeedBonus, PhoneButton, PhoneMerge1, PhoneMerge2, PhonePiece1, PhonePiece2>(
      engine, "phone", "Phone", 1, {"Electric", "SpeedMaster"});
  // The bullets the towers name carry their own behaviours; the Camera's beam is a line.
  Object* cam = engine.templates().Get("towers/camera_1");
  ASSERT_TRUE(cam);
  EXPECT_TRUE(cam->GetComponent<CameraTower>()->laserLine);
  EXPECT_TRUE(cam->GetComponent<CameraTower>()->tower);
  EXPECT_TRUE(cam->GetComponent<AddbufftoEnemy>());
  auto* ear = engine.templates().Get("towers/earphone_1")->GetComponent<EarphoneTower>();
  ASSERT_TRUE(ear->ProjPrefab && ear->SkillProj);
  EXPECT_FALSE(ear->ProjPrefab->GetComponent<EarphoneProjectile>()->isSkill);
  EXPECT_TRUE(ear->SkillProj->GetComponent<EarphoneProjectile>()->isSkill);
  auto* phone = engine.templates().Get("towers/phone_1")->GetComponent<PhoneTower>();
  ASSERT_TRUE(phone->ProjPrefab && phone->SkillProj);
  EXPECT_TRUE(phone->SkillProj->GetComponent<PhoneProjectile>());
  EXPECT_EQ(phone->maxBullets, 5);
}

}  // namespace
}  // namespace td::testing_core
