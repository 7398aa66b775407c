// Enemy records: damage intake by type, health scaling, death and its payout, the end point,
// the hit flash and the status-icon row.
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/data/loader.h"
#include "engine/data/templates.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/ScreenSpaceHealthBar.h"
#include "tests/enemies/enemy_fixture.h"

namespace td {
namespace {

using EnemyTest = EnemyFixture;

TEST_F(EnemyTest, DamageIsReducedByTheDefenceOfItsType) {
  struct Case {
    int type;
    float defance, magicdefance, damage, taken;
  } cases[] = {
      {1, 30, 0, 100, 70},    // physical against physical defence
      {1, 0, 30, 100, 100},   // magic defence does not stop physical damage
      {2, 0, 30, 100, 70},    // magic against magic defence
      {2, 30, 0, 100, 100},
      {3, 30, 30, 100, 100},  // true damage ignores both
      {0, 50, 50, 100, 100},  // any other type is true damage too
      {1, -50, 0, 100, 150},  // negative defence increases the damage
      {2, 0, 100, 100, 0},    // a full defence stops it completely
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " def " << c.defance << " mdef " << c.magicdefance);
    Enemy* e = MakeEnemy(1000, c.defance, c.magicdefance);
    EXPECT_FLOAT_EQ(e->TakeDamage(c.damage, c.type), c.taken);
    EXPECT_FLOAT_EQ(e->enemyDefault->currentHealth, 1000 - c.taken);
  }
}

TEST_F(EnemyTest, IgnoringDefenceScalesOnlyTheDefence) {
  struct Case {
    int type;
    float rate, taken;
  } cases[] = {
      {1, 1, 100}, {1, 0, 60}, {1, 0.5f, 80},  // physical defence 40
      {2, 1, 100}, {2, 0, 80}, {2, 0.5f, 90},  // magic defence 20
      {3, 0.5f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " rate " << c.rate);
    Enemy* e = MakeEnemy(1000, 40, 20);
    EXPECT_FLOAT_EQ(e->ignoreDefenceTakeDamage(100, c.type, c.rate), c.taken);
    EXPECT_FLOAT_EQ(e->enemyDefault->currentHealth, 1000 - c.taken);
  }
  Enemy* e = MakeEnemy(1000, 40, 20);
  EXPECT_FLOAT_EQ(e->ignoreDefenceTakeDamage(100, 1, 0), e->TakeDamage(100, 1));
}

TEST_F(EnemyTest, HealthScalesByPlayerLevelAndStageRateWhenCreated) {
  struct Case {
    int level;
    float rate, base, health;
  } cases[] = {{2, 0, 100, 100}, {5, 0.5f, 100, 180}, {3, 0, 200, 220}, {1, 0, 100, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " rate " << c.rate);
    gd.Level = c.level;
    gd.stageEnemyHealthAdd = c.rate;
    Object* bar = scene().CreateObject("bar");
    auto* slider = bar->AddComponent<Slider>();
    Object* o = scene().CreateObject("enemy");
    auto* d = o->AddComponent<EnemyDefault>();
    d->BasicmaxHealth = c.base;
    auto* e = o->AddComponent<Enemy>();
    e->healthSlider = slider;
    engine.Step();
    EXPECT_FLOAT_EQ(d->maxHealth, c.health);
    EXPECT_FLOAT_EQ(d->currentHealth, c.health);
    EXPECT_FLOAT_EQ(slider->maxValue, c.health);
    EXPECT_FLOAT_EQ(slider->value, c.health);
    // A later level-up leaves enemies already on the path alone.
    gd.Level = 9;
    engine.Step();
    EXPECT_FLOAT_EQ(d->maxHealth, c.health);
  }
}

TEST_F(EnemyTest, ReachingExactlyZeroKillsAndStopsWalkingAndAnimating) {
  Enemy* e = MakeEnemy(100);
  Object& o = e->object();
  o.AddComponent<PathFollower>();
  o.AddComponent<GifScriptNoDestroy>();
  e->DieSprite = {SpriteRef{"die0"}, SpriteRef{"die1"}};
  e->DieLatetime = 0.1f;
  engine.Step();
  e->TakeDamage(99, 3);
  EXPECT_EQ(o.tag(), "Enemy");
  e->TakeDamage(1, 3);
  EXPECT_EQ(o.tag(), "Dyingenemy");
  engine.Step();
  EXPECT_EQ(o.GetComponent<PathFollower>(), nullptr);
  EXPECT_EQ(o.GetComponent<GifScriptNoDestroy>(), nullptr);
  // A dying enemy can still be hit but does not die again.
  EXPECT_FLOAT_EQ(e->TakeDamage(50, 3), 50);
  EXPECT_FLOAT_EQ(e->enemyDefault->currentHealth, -50);
  Ref<Object> ref(&o);
  Steps(10);
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref->GetComponent<SpriteRenderer>()->sprite.name, "die1");
  Steps(3);  // two frames of 0.1 s in all
  EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, DoubleKillInOneFramePaysAtMostOnceAndDiesOnce) {
  // Each enemy is killed twice in one frame (and Die called once more); the replayed seed shows
  // that every enemy drew for its payout exactly once.
  Random replay(7);
  gd.Money = 0;
  int expected = 0;
  std::vector<Ref<Object>> refs;
  for (int k = 0; k < 60; ++k) {
    Enemy* e = MakeEnemy(10);
    e->DieSprite = {SpriteRef{"a"}};
    e->DieLatetime = 0.05f;
    e->TakeDamage(10, 3);
    e->TakeDamage(10, 3);
    e->Die();
    if (replay.Value() < 0.1f) ++expected;
    EXPECT_EQ(gd.Money, expected);
    refs.emplace_back(&e->object());
  }
  EXPECT_GT(expected, 0);
  Steps(4);
  for (auto& r : refs) EXPECT_FALSE(r);
}

TEST_F(EnemyTest, OneDeathInTenPaysThroughTheSeededRandom) {
  // The death draws exactly one number; replaying the seeded sequence predicts every payout.
  Random replay(7);
  gd.Money = 0;
  int expected = 0;
  for (int k = 0; k < 200; ++k) {
    Enemy* e = MakeEnemy(10);
    e->dieMoney = 3;
    e->TakeDamage(100, 3);
    if (replay.Value() < 0.1f) expected += 3;
    EXPECT_EQ(gd.Money, expected);
  }
  EXPECT_GT(expected, 0);
  EXPECT_LT(expected, 200 * 3 / 2);
}

TEST_F(EnemyTest, EndPointCostsExactlyOneLifeWhateverTheHealth) {
  gd.PlayerHealth = 5;
  gd.Money = 0;
  Object* end = scene().CreateObject("end");
  end->SetTag("endPoint");
  end->SetPosition({3, 0, 0});
  end->AddComponent<CircleCollider>()->isTrigger = true;
  // A second trigger shape on the base must not charge twice.
  end->AddComponent<CircleCollider>()->isTrigger = true;
  Enemy* e = MakeEnemy(1e6f);
  e->object().AddComponent<CircleCollider>()->isTrigger = true;
  e->object().AddComponent<Body>();
  Ref<Object> ref(&e->object());
  engine.Step();
  EXPECT_EQ(gd.PlayerHealth, 5);
  e->object().SetPosition({3, 0, 0});
  engine.Step();
  EXPECT_EQ(gd.PlayerHealth, 4);
  EXPECT_EQ(gd.Money, 0);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, HitFlashFadesTowardHalfAlphaAndBack) {
  Enemy* e = MakeEnemy(1000);
  auto* sr = e->object().GetComponent<SpriteRenderer>();
  sr->color.a = 1;
  e->originalAlpha = 1;
  e->TakeDamage(1, 3);
  EXPECT_FLOAT_EQ(sr->color.a, 1);  // the flash starts from 0 at once
  Steps(3);                         // 0.05 s: the peak
  EXPECT_NEAR(sr->color.a, 0.5f, 1e-4);
  Steps(10);
  EXPECT_FLOAT_EQ(sr->color.a, 1);
  // Without a sprite the hit still counts.
  Object* o = scene().CreateObject("bare");
  o->AddComponent<EnemyDefault>()->BasicmaxHealth = 10;
  auto* bare = o->AddComponent<Enemy>();
  engine.Step();
  EXPECT_FLOAT_EQ(bare->TakeDamage(4, 1), 4);
  EXPECT_FLOAT_EQ(bare->enemyDefault->currentHealth, 6);
}

TEST_F(EnemyTest, IconRowIsCentredFromTheCountBeforeEachAddition) {
  Enemy* e = MakeEnemy(100, 0, 0, {2, 1, 0});
  EnemyDefault& d = *e->enemyDefault;
  auto addIcon = [&] {
    d.setposition();  // runs before the icon joins the row
    Object* icon = scene().CreateObject("icon");
    d.BuffUI.insert(d.BuffUI.begin(), Ref<Object>(icon));
    return icon;
  };
  Object* first = addIcon();
  engine.Step();
  EXPECT_NEAR(first->position().x, 2 + 1.f / 16, 1e-5);
  EXPECT_NEAR(first->position().y, 1.7f, 1e-5);
  Object* second = addIcon();
  Object* third = addIcon();
  engine.Step();
  EXPECT_NEAR(third->position().x, 2 - 1.f / 16, 1e-5);
  EXPECT_NEAR(second->position().x, 2 + 3.f / 16, 1e-5);
  EXPECT_NEAR(first->position().x, 2 + 7.f / 16, 1e-5);
  // Icons that are gone leave the row.
  engine.Destroy(second);
  Steps(2);
  EXPECT_EQ(d.BuffUI.size(), 2u);
}

TEST_F(EnemyTest, RemovespeedFollowsSpeedAndAddspeed) {
  Enemy* e = MakeEnemy();
  e->enemyDefault->Speed = 2;
  e->enemyDefault->addspeed = -0.5f;
  engine.Step();
  EXPECT_FLOAT_EQ(e->enemyDefault->Removespeed, 1.5f);
}

TEST_F(EnemyTest, ScreenBarFollowsItsUnitOnTheScreen) {
  Object* canvas = scene().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Object* bar = scene().CreateObject("bar", canvas);
  bar->AddComponent<RectTransform>()->sizeDelta = {80, 10};
  auto* follow = bar->AddComponent<ScreenSpaceHealthBar>();
  Enemy* e = MakeEnemy(100, 0, 0, {2, -1, 0});
  follow->target = &e->object();
  follow->worldOffset = {0, 0.5f, 0};
  follow->screenOffset = {10, 0};
  for (Vec3 at : {Vec3{2, -1, 0}, Vec3{-3, 2, 0}}) {
    e->object().SetPosition(at);
    engine.Step();
    Vec3 want = Camera::main()->WorldToScreenPoint(at + Vec3{0, 0.5f, 0});
    Vec2 c = PlaceUi(*bar).screenRect.center();
    EXPECT_NEAR(c.x, want.x + 10, 1e-2);
    EXPECT_NEAR(c.y, want.y, 1e-2);
  }
  // Without a target the bar stays where it is.
  follow->target.Reset();
  Vec2 before = PlaceUi(*bar).screenRect.center();
  engine.Step();
  EXPECT_EQ(PlaceUi(*bar).screenRect.center(), before);
}

}  // namespace
}  // namespace td

namespace td {
namespace {

// An enemy that does not walk forward would hold its wave open for ever: its template is refused.
TEST(EnemyData, AWalkingSpeedAtOrBelowZeroIsALoadError) {
  RegisterEnemyTestsOnce();
  Engine engine;
  for (const char* speed : {"0", "-1.5"}) {
    SCOPED_TRACE(speed);
    Json j = Json::parse(std::string(R"({"name": "slug", "components": [{"type": "EnemyDefault", "Speed": )") + speed + "}]}");
    ObjectLoader loader(engine, "enemies/slug.json", nullptr, engine.templates().checks());
    loader.Build(j, nullptr);
    loader.Finish();
    ASSERT_FALSE(loader.ok());
    EXPECT_NE(loader.ErrorText().find("enemies/slug.json: components[0] (EnemyDefault).Speed: expected a walking speed above 0"),
              std::string::npos)
        << loader.ErrorText();
  }
  Json fine = Json::parse(R"({"name": "walker", "components": [{"type": "EnemyDefault", "Speed": 0.5}]})");
  ObjectLoader loader(engine, "enemies/walker.json", nullptr, engine.templates().checks());
  loader.Build(fine, nullptr);
  loader.Finish();
  EXPECT_TRUE(loader.ok()) << loader.ErrorText();
}

}  // namespace
}  // namespace td
