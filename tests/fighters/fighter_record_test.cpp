// The fighter's record: damage with its floor, the Summon bond's refresh, death while holding an
// enemy, and the badge and panel that come and go with it.
#include "engine/ui/ui.h"
#include "game/enemies/FighterRecord.h"
#include "game/fighters/FighterStar.h"
#include "game/fighters/fighterproperty.h"
#include "tests/fighters/fighter_fixture.h"

namespace td::testing_core {
namespace {

using FighterRecordTest = FighterFixture;

TEST_F(FighterRecordTest, DamageIsReducedByTypeButNeverBelowATenthOfTheBlow) {
  struct Case {
    int type;
    float defence, magicdefence;
    float lost, returned;
  } cases[] = {
      {1, 95, 0, 10, 5},       // the floor: a tenth of 100, though only 5 got through
      {1, 30, 90, 70, 70},     // physical against defence
      {2, 90, 30, 70, 70},     // magic against magic defence
      {3, 95, 95, 100, 100},   // true damage is never reduced
      {1, -20, 0, 120, 120},   // a negative defence adds
      {2, 0, 100, 10, 0},      // full magic defence: nothing gets through, the floor still costs
  };
  for (const Case& c : cases) {
    Reset();
    StandardFighter* f = MakeFighter({0, 0, 0}, 500);
    Frames(1);
    FighterDefault& d = Record(f);
    d.defence = c.defence;
    d.magicdefence = c.magicdefence;
    // Enemies reach the fighter through the record they know.
    float r = f->GetComponent<FighterRecord>()->TakeDamage(100, c.type);
    SCOPED_TRACE("type " + std::to_string(c.type) + " defence " + std::to_string(c.defence));
    EXPECT_FLOAT_EQ(r, c.returned);
    EXPECT_FLOAT_EQ(d.health, 500 - c.lost);
  }
}

TEST_F(FighterRecordTest, SummonBondRaisesStrikersDamageOrTanksDefencesAndFollowsTheBond) {
  struct Case {
    int type;
    float damage, defence, magicdefence;
  } cases[] = {
      {FighterDefault::kStriker, 30, 10, 20},
      {FighterDefault::kTank, 20, 15, 30},
      {0, -1, -1, -1},  // any other type: the bond changes nothing
  };
  for (const Case& c : cases) {
    Reset();
    tower->SummonRate = 0.5f;
    StandardFighter* f = MakeFighter({0, 0, 0});
    FighterDefault& d = Record(f);
    d.fighterType = c.type;
    d.basicdamage = 20;
    d.basicdefence = 10;
    d.basicmagicdefence = 20;
    d.damage = d.defence = d.magicdefence = -1;
    Frames(1);
    SCOPED_TRACE("type " + std::to_string(c.type));
    EXPECT_FLOAT_EQ(d.damage, c.damage);
    EXPECT_FLOAT_EQ(d.defence, c.defence);
    EXPECT_FLOAT_EQ(d.magicdefence, c.magicdefence);
    if (c.type != FighterDefault::kStriker) continue;
    // The bond drops to nothing: within half a second the striker is back to its base damage.
    tower->SummonRate = 0;
    Frames(29);
    EXPECT_FLOAT_EQ(d.damage, 30);
    Frames(2);
    EXPECT_FLOAT_EQ(d.damage, 20);
  }
}

// A fighter that is not a TV dies into its death frames: it stops at once, the enemy it holds
// stays held until the fighter is gone, and the death frames wait out a clock stop.
TEST_F(FighterRecordTest, DeathWhileHoldingStopsTheFighterAndReleasesTheEnemyWhenItIsGone) {
  StandardFighter* f = MakeFighter({0, 0, 0});
  FighterDefault& d = Record(f);
  d.DieSprite = {SpriteRef{"die_0"}, SpriteRef{"die_1"}};
  d.DieLatetime = 0.5f;
  d.defence = 0;
  auto* sprite = f->object().AddComponent<SpriteRenderer>();
  Ref<Object> fighter = &f->object();
  Object* enemy = Walker({1, 0, 0}, 10);
  Frames(30);
  ASSERT_EQ(Holder(enemy), fighter.get());
  ASSERT_TRUE(Stats(enemy).beblock);

  d.TakeDamage(60, 1);
  d.TakeDamage(60, 1);  // the lethal blow
  d.TakeDamage(60, 1);  // a second lethal blow only changes the health
  EXPECT_FLOAT_EQ(d.health, -80);
  EXPECT_EQ(fighter->tag(), "Dyingfighter");
  Frames(1);
  // Its routine and item bridge are gone; its picture, shape and body stay for the death frames.
  EXPECT_EQ(fighter->GetComponent<StandardFighter>(), nullptr);
  EXPECT_EQ(fighter->GetComponent<AddbufftoEnemy>(), nullptr);
  EXPECT_NE(fighter->GetComponent<Collider>(), nullptr);
  EXPECT_EQ(sprite->sprite.name, "die_0");
  const Vec3 at = enemy->position();
  data->isclock = true;
  Frames(120);
  EXPECT_EQ(sprite->sprite.name, "die_0");
  data->isclock = false;
  Frames(5);
  EXPECT_EQ(sprite->sprite.name, "die_1");
  EXPECT_EQ(Holder(enemy), fighter.get());
  EXPECT_EQ(enemy->position(), at);  // held all along
  Frames(30);
  EXPECT_FALSE(fighter);
  Frames(2);
  EXPECT_FALSE(Stats(enemy).beblock);
  EXPECT_LT(enemy->position().x, at.x);  // walking again
}

TEST_F(FighterRecordTest, TappingTheFighterTogglesItsPanelAndATouchElsewhereHidesIt) {
  // The panel and the badge as the game ships them.
  StandardFighter* f = MakeFighter({2, 1, 0});
  FighterDefault& d = Record(f);
  d.propertyUIPrefab = engine.templates().Get("ui/fighter_property_panel");
  d.fighterStarPrefab = engine.templates().Get("fighters/tv_star");
  d.basicdamage = 12.5f;
  d.basicdefence = 20;
  d.basicmagicdefence = 4;
  d.fighterType = FighterDefault::kStriker;
  d.attackSpeed = 2;
  d.Effect = "只拦住敌人";
  tower->Star = 2;
  Frames(1);
  ASSERT_TRUE(d.propertyUI);
  Ref<Object> panel = d.propertyUI, star = d.fighterStar;
  EXPECT_FALSE(panel->activeSelf());

  TapAt({2, 1, 0});
  ASSERT_TRUE(panel->activeSelf());
  std::vector<std::string> shown;
  for (Text* t : panel->GetComponentsInChildren<Text>(true)) shown.push_back(t->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"攻击力: 12.5", "攻速: 2.00", "最大生命值: 100", "防御: 20", "法抗: 4",
                                             "只拦住敌人"}));
  TapAt({2, 1, 0});
  EXPECT_FALSE(panel->activeSelf());
  TapAt({2, 1, 0});
  ASSERT_TRUE(panel->activeSelf());
  TapAt({-3, -2, 0});
  EXPECT_FALSE(panel->activeSelf());

  // The badge floats above the fighter with its tower's stars, and goes with it.
  f->startposition = {3, 1, 0};
  Frames(30);
  ASSERT_TRUE(star);
  EXPECT_NEAR(star->position().x, f->object().position().x, 1e-4);
  EXPECT_NEAR(star->position().y, f->object().position().y + 0.6f, 1e-4);
  EXPECT_EQ(star->GetComponent<SpriteRenderer>()->sprite.name, "fighter_tv_star_2");
  engine.Destroy(&f->object());
  Frames(1);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(star);
}

}  // namespace
}  // namespace td::testing_core
