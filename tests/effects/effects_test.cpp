// Status effects through a tower's special items: replacing older effects of a kind, undoing
// their change, burns, stuns, slows and the icons above the enemy.
#include <cmath>
#include <memory>
#include <vector>

#include "game/effects/AddbufftoEnemy.h"
#include "game/effects/BuffUI.h"
#include "game/enemies/PathFollower.h"
#include "game/towers/core/StandardProjectile.h"
#include "tests/enemies/enemy_fixture.h"

namespace td {
namespace {

struct EffectsTest : EnemyFixture {
  std::vector<std::unique_ptr<Object>> templates;
  Object* tower = nullptr;
  TowerDefault* towerDefault = nullptr;

  EffectsTest() {
    scene().CreateObject("WorldspaceCanvas");
    tower = scene().CreateObject("Tower");
    towerDefault = tower->AddComponent<TowerDefault>();
    towerDefault->gameData = &gd;
  }

  Object* Template(const char* name) {
    templates.push_back(Object::CreateDetached(name));
    return templates.back().get();
  }

  // A special item of the kind half `Kind`, whose effect template carries `Effect` with values
  // that must play no part, equipped on the tower.
  template <class Kind, class Effect>
  Object* Equip() {
    Object* effectTemplate = Template("effect");
    Effect* proto = effectTemplate->AddComponent<Effect>();
    proto->duration = 99;
    Object* icon = Template("icon");
    icon->AddComponent<BuffUI>();
    Object* item = scene().CreateObject("item");
    auto* special = item->AddComponent<SpecialBuff>();
    special->DeBuffUIpreferb = icon;
    auto* kind = item->AddComponent<Kind>();
    kind->specialBuff = special;
    kind->DeBuffpreferb = effectTemplate;
    towerDefault->specialBuffs.emplace_back(item);
    return item;
  }

  // One hit of the tower's projectile on `enemy`: the items are copied into its applier first.
  void Hit(Enemy* enemy) {
    Object* shot = scene().CreateObject("Bullet");
    shot->AddComponent<AddbufftoEnemy>();
    auto* p = shot->AddComponent<StandardProjectile>();
    p->towerDefault = towerDefault;
    p->ApplyItems(enemy->object());
    engine.Destroy(shot);
  }

  void Seconds(float s) { Steps(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(EffectsTest, DefenceBreakLastsFromTheLastHitAndNeverStacks) {
  Equip<EDefenceBuff, EDefenceDebuff>();
  Enemy* e = MakeEnemy(1000, 50, 40);
  EnemyDefault& d = *e->enemyDefault;
  Hit(e);
  engine.Step();
  EXPECT_FLOAT_EQ(d.defance, 35);
  EXPECT_FLOAT_EQ(d.magicdefance, 40);
  Seconds(2);
  Hit(e);
  Hit(e);  // two hits in one frame
  Steps(2);
  EXPECT_FLOAT_EQ(d.defance, 35);
  EXPECT_EQ(e->object().GetComponents<EDefenceDebuff>().size(), 1u);
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(d.defance, 35);
  Seconds(0.2f);
  EXPECT_NEAR(d.defance, 50, 1e-4);
  EXPECT_TRUE(e->object().GetComponents<EDefenceDebuff>().empty());
}

TEST_F(EffectsTest, MagicBreakAndSlowUndoTheirChange) {
  Equip<EMDefenceBuff, EMDefenceDebuff>();
  Equip<IceBuff, IceDebuff>();
  Enemy* e = MakeEnemy(1000, 20, 50);
  EnemyDefault& d = *e->enemyDefault;
  d.Speed = 2;
  d.addspeed = 0.5f;  // a skill's haste combines with the slow
  Hit(e);
  Steps(2);
  EXPECT_FLOAT_EQ(d.magicdefance, 35);
  EXPECT_FLOAT_EQ(d.defance, 20);
  EXPECT_FLOAT_EQ(d.Removespeed, 2 * 0.75f + 0.5f);
  Seconds(3);
  EXPECT_NEAR(d.magicdefance, 50, 1e-4);
  EXPECT_NEAR(d.Speed, 2, 1e-5);
  EXPECT_NEAR(d.Removespeed, 2.5f, 1e-5);
}

TEST_F(EffectsTest, BurnTakesAShareOfTheHealthLeftForFiveSeconds) {
  Equip<FireBuff, FireDebuff>();
  Enemy* e = MakeEnemy(1000);
  EnemyDefault& d = *e->enemyDefault;
  Hit(e);
  engine.Step();
  EXPECT_FLOAT_EQ(d.currentHealth, 999);  // 1 at once
  Steps(6);
  EXPECT_NEAR(d.currentHealth, 999 - 0.999f, 1e-3);
  Seconds(5);
  float after = d.currentHealth;
  // About fifty ticks of 0.1 % each, and then it stops.
  EXPECT_NEAR(after, 1000 * std::pow(0.999f, 50), 1.5f);
  Seconds(1);
  EXPECT_FLOAT_EQ(d.currentHealth, after);
  EXPECT_FLOAT_EQ(towerDefault->Totaldamage, 0);
}

TEST_F(EffectsTest, StunStopsTheEnemyAtOnceUntilASecondAfterTheLastHit) {
  Equip<dizzyBuff, dizzyDebuff>();
  Object* w = scene().CreateObject("wp");
  w->SetTag("Waypoint");
  w->SetPosition({100, 0, 0});
  Enemy* e = MakeEnemy(1000);
  e->enemyDefault->Speed = 6;
  e->object().AddComponent<PathFollower>();
  Steps(2);
  Hit(e);
  engine.Step();
  float x = e->object().position().x;
  EXPECT_TRUE(e->enemyDefault->isdizzy);
  Seconds(0.5f);
  Hit(e);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(e->object().position().x, x);
  Seconds(0.2f);
  EXPECT_FALSE(e->enemyDefault->isdizzy);
  EXPECT_GT(e->object().position().x, x);
}

TEST_F(EffectsTest, IconsStandInARowAndGoWithTheirEffect) {
  Equip<dizzyBuff, dizzyDebuff>();      // 1 s
  Equip<EDefenceBuff, EDefenceDebuff>();  // 3 s
  Enemy* e = MakeEnemy(1000, 10, 0, {1, 1, 0});
  EnemyDefault& d = *e->enemyDefault;
  Hit(e);
  Steps(2);
  ASSERT_EQ(d.BuffUI.size(), 2u);
  Object* canvas = FindObject("WorldspaceCanvas");
  for (const auto& icon : d.BuffUI) EXPECT_EQ(icon->parent(), canvas);
  // Both icons of one hit were laid out before either joined the row (n = 0); the second item's
  // icon joined last and stands in front.
  EXPECT_NEAR(d.BuffUI[0]->position().x, 1 + 1.f / 16, 1e-5);
  EXPECT_NEAR(d.BuffUI[1]->position().x, 1 + 5.f / 16, 1e-5);
  EXPECT_NE(d.BuffUI[0]->GetComponent<BuffUI>()->Debuff.As<EDefenceDebuff>(), nullptr);
  EXPECT_NEAR(d.BuffUI[0]->position().y, 1.7f, 1e-5);
  // The stun runs out: its icon leaves and the row is laid out again for the one left.
  Seconds(1.1f);
  ASSERT_EQ(d.BuffUI.size(), 1u);
  EXPECT_NEAR(d.BuffUI[0]->position().x, 1, 1e-5);
  // A repeated hit replaces the remaining icon rather than adding one.
  Hit(e);
  Steps(3);
  EXPECT_EQ(d.BuffUI.size(), 2u);  // the new stun and the new break
  // Icons of a destroyed enemy go away too.
  Ref<Object> icon = d.BuffUI[0];
  engine.Destroy(&e->object());
  Steps(2);
  EXPECT_FALSE(icon);
}

TEST_F(EffectsTest, NothingHappensWithoutItemsOrWithoutAStatsRecord) {
  Enemy* e = MakeEnemy(1000, 50);
  Hit(e);  // the tower carries no special items
  Steps(2);
  EXPECT_FLOAT_EQ(e->enemyDefault->defance, 50);
  EXPECT_TRUE(e->enemyDefault->BuffUI.empty());
  // An effect on an object without a stats record changes nothing and still runs out.
  Equip<EDefenceBuff, EDefenceDebuff>();
  engine.Step();
  Object* rock = scene().CreateObject("rock");
  auto* shot = scene().CreateObject("Bullet")->AddComponent<AddbufftoEnemy>();
  shot->specialBuffs = towerDefault->specialBuffs;
  shot->Addbuff(rock);
  Steps(2);
  EXPECT_EQ(rock->GetComponents<EDefenceDebuff>().size(), 1u);
  Seconds(3.1f);
  EXPECT_TRUE(rock->GetComponents<EDefenceDebuff>().empty());
}

TEST_F(EffectsTest, ATowerCanAttachAnEffectWithItsOwnDuration) {
  Object* effectTemplate = Template("stun");
  auto* proto = effectTemplate->AddComponent<dizzyDebuff>();
  Object* icon = Template("icon");
  proto->BuffUIPrefab = icon;
  Enemy* e = MakeEnemy(1000);
  EnemyDebuff* stun = AttachDebuff(*proto, e->object(), proto->BuffUIPrefab.get());
  ASSERT_NE(stun, nullptr);
  stun->duration = 2;
  Steps(2);
  EXPECT_TRUE(e->enemyDefault->isdizzy);
  EXPECT_EQ(e->enemyDefault->BuffUI.size(), 1u);  // an icon without its own BuffUI still joins
  Seconds(1.5f);
  EXPECT_TRUE(e->enemyDefault->isdizzy);
  Seconds(0.6f);
  EXPECT_FALSE(e->enemyDefault->isdizzy);
}

}  // namespace
}  // namespace td
