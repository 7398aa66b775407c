// Jupiter and Mars: the timer-driven attack, Jupiter's burst and its stunning full-energy shot,
// Mars's second strike on burning enemies, its bursting skill shot and the energy it gives back.
#include <algorithm>

#include "engine/data/templates.h"
#include "engine/render/render.h"
#include "game/board/ChessFamilies.h"
#include "game/bonds/FireBonusTower.h"
#include "game/bonds/FireOnEnemy.h"
#include "game/bonds/StatBonuses.h"
#include "game/effects/BuffUI.h"
#include "game/effects/EnemyDebuff.h"
#include "game/match/RefrashButton.h"
#include "game/towers/planets/jupiter.h"
#include "game/towers/planets/mars.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

struct JupiterMarsTest : KindsFixture {
  template <class P>
  Object* Shot(float speed) {
    Object* t = MakeBullet<P>(speed);
    t->AddComponent<SpriteRenderer>();
    return t;
  }

  JupiterTower* Jupiter(Vec3 at, float dizzyduration = 1) {
    auto* t = MakeTower<JupiterTower>(at);
    t->dizzyduration = dizzyduration;
    Object* shot = Shot<JupiterProjectile>(10);
    templates.push_back(Object::CreateDetached("Stun"));
    Object* stun = templates.back().get();
    templates.push_back(Object::CreateDetached("StunIcon"));
    Object* icon = templates.back().get();
    icon->AddComponent<BuffUI>();
    stun->AddComponent<dizzyDebuff>()->BuffUIPrefab = icon;
    shot->GetComponent<JupiterProjectile>()->dizzydebuffobj = stun;
    t->projectilePrefab = shot;
    return t;
  }

  MarsTower* Mars(Vec3 at, float skillSpeed = 10) {
    auto* t = MakeTower<MarsTower>(at);
    t->projectilePrefab = Shot<MarsTowerProjectile>(10);
    t->SkillPrefab = Shot<MarsSkillProjectile>(skillSpeed);
    return t;
  }

  // Runs frames until the tower has made `count` attacks (at most `limit` frames).
  void UntilAttacks(TowerDefault* d, int count, int limit = 200) {
    for (int i = 0; i < limit && d->AttackCount < count; ++i) Frames(1);
  }

  static void Burn(Object* enemy) { enemy->AddComponent<FireOnEnemy>(); }
};

// Every shot fills the bar by one; the one fired with the bar full stuns everyone in its burst,
// for the stun time lengthened by the Controller bond, and empties the bar again.
TEST_F(JupiterMarsTest, JupiterFullEnergyShotStunsTheWholeBurst) {
  JupiterTower* t = Jupiter(Vec3{0, 0}, 1);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 4;
  Object* target = MakeEnemy(Vec3{2, 0}, 10, 100000);
  Object* near = MakeEnemy(Vec3{3.5f, 1}, 20, 100000);  // within 3 of the target, not the nearest to the end
  Frames(1);
  d->ControllerTimeAdd = 0.5f;

  std::vector<bool> skill;
  std::vector<int> cd;
  for (int shot = 1; shot <= 6; ++shot) {
    UntilAttacks(d, shot);
    ASSERT_EQ(d->AttackCount, shot);
    ASSERT_TRUE(t->activeProjectile);
    skill.push_back(t->activeProjectile->isskill);
    cd.push_back(d->CD);
    if (shot == 4) {
      Frames(20);  // shot 4 lands: no stun yet
      EXPECT_FALSE(target->GetComponent<dizzyDebuff>());
    }
    if (shot == 5) {
      Frames(20);  // the stunning shot lands
      for (Object* e : {target, near}) {
        auto* stun = e->GetComponent<dizzyDebuff>();
        ASSERT_TRUE(stun);
        EXPECT_FLOAT_EQ(stun->duration, 1.5f);
      }
    }
  }
  EXPECT_EQ(skill, (std::vector<bool>{false, false, false, false, true, false}));
  EXPECT_EQ(cd, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

// A stun does not stack: a second stunning shot replaces the first stun with a fresh one, and the
// enemy walks again once the fresh one has run its time.
TEST_F(JupiterMarsTest, JupiterStunsRenewRatherThanStack) {
  JupiterTower* t = Jupiter(Vec3{0, 0}, 1.5f);
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 0;  // every shot is the full-energy one
  Object* target = MakeEnemy(Vec3{2, 0}, 10, 100000);
  auto* stats = target->GetComponent<EnemyDefault>();
  UntilAttacks(d, 2);
  Frames(20);  // the second stunning shot has landed
  d->isDown = true;  // no more shots
  EXPECT_EQ(target->GetComponents<dizzyDebuff>().size(), 1u);
  EXPECT_TRUE(stats->isdizzy);
  Frames(60);  // past the first stun's end, within the second's
  EXPECT_TRUE(stats->isdizzy);
  EXPECT_EQ(target->GetComponents<dizzyDebuff>().size(), 1u);
  Frames(60);
  EXPECT_FALSE(stats->isdizzy);
  EXPECT_TRUE(target->GetComponents<dizzyDebuff>().empty());
}

// The target takes the shot's damage and the burst's physical skill damage; the others within 3
// only the burst, those beyond nothing; the tower is credited with all of it.
TEST_F(JupiterMarsTest, JupiterBurstAddsSkillDamageAroundTheTarget) {
  JupiterTower* t = Jupiter(Vec3{0, 0});
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->basicdamage = 60;
  d->SkilldamageRate = 50;  // a burst of 30
  Object* target = MakeEnemy(Vec3{2, 0}, 10);
  Object* near = MakeEnemy(Vec3{2, 2.5f}, 20);
  Object* far = MakeEnemy(Vec3{2, -3.8f}, 30);
  UntilAttacks(d, 1);
  Frames(20);
  EXPECT_FLOAT_EQ(Lost(target), 90);
  EXPECT_FLOAT_EQ(Lost(near), 30);
  EXPECT_FLOAT_EQ(Lost(far), 0);
  EXPECT_FLOAT_EQ(d->Totaldamage, 120);
  EXPECT_TRUE(scene().FindObjectsOfType<JupiterProjectile>().empty());
}

// A shot whose tower loses every target is hidden where it is, stays hidden and harmless even
// when a new enemy comes, and is gone once its lifetime ends.
TEST_F(JupiterMarsTest, JupiterHiddenShotStaysHiddenUntilItsTimeRunsOut) {
  JupiterTower* t = Jupiter(Vec3{0, 0});
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->BasicattackSpeed = 0.2f;  // no second shot during the test
  t->attackTimer = 10;          // the first one leaves at once
  Object* e = MakeEnemy(Vec3{4.5f, 0}, 10);
  UntilAttacks(d, 1);
  Frames(5);
  Destroy(e);
  Frames(2);
  auto shots = scene().FindObjectsOfType<JupiterProjectile>();
  ASSERT_EQ(shots.size(), 1u);
  JupiterProjectile* p = shots[0];
  EXPECT_FALSE(p->isActive);
  EXPECT_FALSE(p->spriteRenderer->enabled());
  const Vec3 at = p->object().position();
  Object* next = MakeEnemy(at, 5);
  Frames(30);
  EXPECT_FLOAT_EQ(Lost(next), 0);
  EXPECT_FALSE(p->spriteRenderer->enabled());
  EXPECT_FLOAT_EQ(p->object().position().x, at.x);
  Frames(90);  // past the 2 s lifetime
  EXPECT_TRUE(scene().FindObjectsOfType<JupiterProjectile>().empty());
}

// A plain shot strikes a burning enemy a second time for the Fire bond's share; the skill shot
// bursts over everyone within 3 with the physical skill damage, burning ones struck twice too.
TEST_F(JupiterMarsTest, MarsStrikesBurningEnemiesTwice) {
  struct Case {
    bool burning;
    float rate;
    float lost;
  };
  for (Case c : {Case{false, 0.2f, 100}, Case{true, 0.2f, 120}, Case{true, 0, 100}}) {
    SCOPED_TRACE(testing::Message() << "burning " << c.burning << " rate " << c.rate);
    engine.ResetScene();
    MarsTower* t = Mars(Vec3{0, 0});
    TowerDefault* d = t->GetComponent<TowerDefault>();
    d->basicdamage = 100;
    Object* e = MakeEnemy(Vec3{2, 0}, 10);
    if (c.burning) Burn(e);
    Frames(1);
    d->FireDamageRate = c.rate;
    UntilAttacks(d, 1);
    Frames(20);
    EXPECT_FLOAT_EQ(Lost(e), c.lost);
    EXPECT_FLOAT_EQ(d->Totaldamage, c.lost);
  }

  engine.ResetScene();
  MarsTower* t = Mars(Vec3{0, 0});
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 1;
  d->SkilldamageRate = 200;  // 10 damage, a skill of 20
  Object* target = MakeEnemy(Vec3{2, 0}, 10);
  Object* burning = MakeEnemy(Vec3{2, 2.5f}, 20);
  Object* far = MakeEnemy(Vec3{2, -3.8f}, 30);
  Burn(burning);
  Frames(1);
  d->FireDamageRate = 0.5f;
  UntilAttacks(d, 1);  // the plain shot fills the bar
  Frames(20);
  ASSERT_FLOAT_EQ(Lost(target), 10);
  EXPECT_EQ(d->CD, 1);
  Frames(60);  // the skill shot: not an attack, it empties the bar
  EXPECT_EQ(d->AttackCount, 1);
  EXPECT_EQ(d->CD, 0);
  Frames(20);
  EXPECT_FLOAT_EQ(Lost(target), 30);
  EXPECT_FLOAT_EQ(Lost(burning), 30);
  EXPECT_FLOAT_EQ(Lost(far), 0);
}

// A skill shot whose target dies on the way vanishes without harm and fills the bar again, so the
// very next timed shot is a skill shot once more.
TEST_F(JupiterMarsTest, MarsLostSkillShotGivesTheEnergyBack) {
  MarsTower* t = Mars(Vec3{0, 0}, 1);  // a slow skill shot
  TowerDefault* d = t->GetComponent<TowerDefault>();
  d->MAXCD = 1;
  d->BasicCritRate = 0;
  Object* e = MakeEnemy(Vec3{4.5f, 0}, 10);
  Frames(1);
  d->CD = 1;
  t->attackTimer = 10;
  Frames(1);  // the timer is long due: the skill shot leaves at once
  ASSERT_TRUE(t->skillProjectile);
  EXPECT_EQ(d->CD, 0);
  Frames(10);
  Destroy(e);
  Frames(2);
  EXPECT_TRUE(scene().FindObjectsOfType<MarsSkillProjectile>().empty());
  EXPECT_EQ(d->CD, d->MAXCD);
  Object* next = MakeEnemy(Vec3{2, 0}, 10);
  Frames(60);
  EXPECT_EQ(d->AttackCount, 0);  // no plain shot came first
  EXPECT_EQ(scene().FindObjectsOfType<MarsSkillProjectile>().size(), 1u);
  EXPECT_EQ(d->CD, 0);
  EXPECT_FLOAT_EQ(Lost(next), 0);
}

// In the clock stop neither tower's timer runs and nothing is fired; Mars still follows the
// enemy nearest to the end.
TEST_F(JupiterMarsTest, ClockStopFreezesBothTimers) {
  for (bool jupiter : {true, false}) {
    SCOPED_TRACE(jupiter ? "Jupiter" : "Mars");
    engine.ResetScene();
    data->isclock = false;
    TimedTower* t = jupiter ? static_cast<TimedTower*>(Jupiter(Vec3{0, 0})) : Mars(Vec3{0, 0});
    TowerDefault* d = t->GetComponent<TowerDefault>();
    Object* first = MakeEnemy(Vec3{3, 0}, 50);
    UntilAttacks(d, 1);
    Frames(20);
    const float timer = t->attackTimer;
    data->isclock = true;
    Object* ahead = MakeEnemy(Vec3{-3, 0}, 10);
    Frames(120);
    EXPECT_FLOAT_EQ(t->attackTimer, timer);
    EXPECT_EQ(d->AttackCount, 1);
    EXPECT_EQ(t->currentTarget.get(), jupiter ? first : ahead);
    data->isclock = false;
  }
}

// The kinds as the game ships them: three stars each, their bonds' bonuses, sold from stage 1's
// tier lists and merged by their managers.
TEST(JupiterMarsData, PiecesCardsAndStageListsAreShipped) {
  RegisterGameComponents();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", 1});
  struct Kind {
    const char* id;
    int tier;
    int sells[3];
  };
  for (Kind k : {Kind{"jupiter", 5, {5, 14, 43}}, Kind{"mars", 2, {2, 5, 16}}}) {
    const bool jupiter = std::string(k.id) == "jupiter";
    for (int star = 1; star <= 3; ++star) {
      const std::string name = std::string("towers/") + k.id + "_" + std::to_string(star);
      SCOPED_TRACE(name);
      std::string error;
      Object* t = engine.templates().Get(name, &error);
      ASSERT_TRUE(t) << error;
      auto* d = t->GetComponent<TowerDefault>();
      ASSERT_TRUE(d);
      EXPECT_EQ(d->Star, star);
      EXPECT_EQ(d->sellmoney, k.sells[star - 1]);
      EXPECT_FALSE(d->skilleffect.empty());
      EXPECT_TRUE(d->isAutoskill);
      EXPECT_GT(d->MAXCD, 0);
      EXPECT_TRUE(t->GetComponent<SolorSystemBonus>());
      if (jupiter) {
        auto* tower = t->GetComponent<JupiterTower>();
        ASSERT_TRUE(tower && tower->projectilePrefab && tower->projectileSpawnPoint);
        EXPECT_EQ(d->bondname, (std::vector<std::string>{"SolorSystem", "Controller"}));
        EXPECT_TRUE(t->GetComponent<ControllerBonus>());
        auto* p = tower->projectilePrefab.component();
        ASSERT_TRUE(p->dizzydebuffobj);
        EXPECT_TRUE(p->dizzydebuffobj.component()->BuffUIPrefab);
        EXPECT_GT(tower->dizzyduration, 0);
        EXPECT_EQ(t->GetComponent<JupiterPiece1>() != nullptr, star == 1);
        EXPECT_EQ(t->GetComponent<JupiterPiece2>() != nullptr, star == 2);
      } else {
        auto* tower = t->GetComponent<MarsTower>();
        ASSERT_TRUE(tower && tower->projectilePrefab && tower->SkillPrefab && tower->projectileSpawnPoint);
        EXPECT_EQ(d->bondname, (std::vector<std::string>{"SolorSystem", "Fire"}));
        EXPECT_TRUE(t->GetComponent<FireBonusTower>());
        EXPECT_EQ(t->GetComponent<MarsPiece1>() != nullptr, star == 1);
        EXPECT_EQ(t->GetComponent<MarsPiece2>() != nullptr, star == 2);
      }
    }
  }
  Object* jupiterCard = engine.templates().Get("cards/jupiter");
  Object* marsCard = engine.templates().Get("cards/mars");
  ASSERT_TRUE(jupiterCard && marsCard);
  ASSERT_TRUE(jupiterCard->GetComponent<JupiterButton>() && marsCard->GetComponent<MarsButton>());
  EXPECT_EQ(jupiterCard->GetComponent<JupiterButton>()->towerCost, 5);
  EXPECT_EQ(marsCard->GetComponent<MarsButton>()->towerCost, 2);

  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
  ASSERT_TRUE(shop);
  auto sells = [](const std::vector<Ref<Object>>& list, auto has) { return std::any_of(list.begin(), list.end(), has); };
  EXPECT_TRUE(sells(shop->TowerButton5, [](const Ref<Object>& c) { return c && c->GetComponent<JupiterButton>(); }));
  EXPECT_TRUE(sells(shop->TowerButton2, [](const Ref<Object>& c) { return c && c->GetComponent<MarsButton>(); }));
  Object* merges = engine.scene().Find("ChessMergeManager");
  ASSERT_TRUE(merges);
  EXPECT_EQ(merges->GetComponent<JupiterMerge1>()->twoStarPrefab->name, "jupiter_2");
  EXPECT_EQ(merges->GetComponent<JupiterMerge2>()->threeStarPrefab->name, "jupiter_3");
  EXPECT_EQ(merges->GetComponent<MarsMerge1>()->twoStarPrefab->name, "mars_2");
  EXPECT_EQ(merges->GetComponent<MarsMerge2>()->threeStarPrefab->name, "mars_3");
}

}  // namespace
}  // namespace td::testing_core
