// Path following: waypoints in the stage's order, the movedistance budget, facing, stuns, the
// clock stop and standing while fighting or casting.
#include "game/enemies/PathFollower.h"
#include "tests/enemies/enemy_fixture.h"

namespace td {
namespace {

struct PathTest : EnemyFixture {
  Object* Waypoint(Vec3 at) {
    Object* w = scene().CreateObject("wp");
    w->SetTag("Waypoint");
    w->SetPosition(at);
    return w;
  }
  // A walker of speed 6 (0.1 per frame) with a budget of 100; `gif` adds an animation state machine.
  PathFollower* Walker(Vec3 at = {}, bool gif = false, bool longRange = false) {
    Object* o = scene().CreateObject("enemy");
    o->SetTag("Enemy");
    o->SetPosition(at);
    o->AddComponent<SpriteRenderer>();
    auto* d = o->AddComponent<EnemyDefault>();
    d->BasicmaxHealth = 10;
    d->Speed = 6;
    o->AddComponent<Enemy>();
    GifScriptNoDestroy* anim = gif ? o->AddComponent<GifScriptNoDestroy>() : nullptr;
    if (anim) anim->isLongattack = longRange;
    auto* p = o->AddComponent<PathFollower>();
    p->movedistance = 100;
    p->Default = d;
    p->GifScriptNoDestroy = anim;
    return p;  // starts, and takes its first step, on the next frame
  }
};

TEST_F(PathTest, WalksWaypointsInTheStageOrderCountingDownMovedistance) {
  // Created out of spatial order: the tag query order is the path.
  Waypoint({1, 0, 0});
  Waypoint({1, 1, 0});
  Waypoint({0, 1, 0});
  PathFollower* p = Walker();
  engine.Step();
  ASSERT_EQ(p->waypoints.size(), 3u);
  Steps(3);
  EXPECT_NEAR(p->object().position().x, 0.4f, 1e-4);
  EXPECT_NEAR(p->movedistance, 100 - 0.4f, 1e-4);
  EXPECT_EQ(p->currentWaypointIndex, 0);
  Steps(2);  // within 0.5 of (1, 0)
  EXPECT_EQ(p->currentWaypointIndex, 1);
  Steps(60);
  EXPECT_EQ(p->currentWaypointIndex, 3);
  // Past the last waypoint it stands, instead of walking off the list.
  Vec3 at = p->object().position();
  float budget = p->movedistance;
  Steps(5);
  EXPECT_EQ(p->object().position(), at);
  EXPECT_FLOAT_EQ(p->movedistance, budget);
}

TEST_F(PathTest, FacesTheWayItWalksAndMirrorsTheFirePoint) {
  struct Case {
    Vec3 waypoint;
    bool isright, mirrored;
  } cases[] = {
      {{5, 0, 0}, true, false}, {{-5, 0, 0}, true, true},  {{5, 0, 0}, false, true},
      {{-5, 0, 0}, false, false}, {{0, 5, 0}, true, true}, {{0, -5, 0}, false, false},  // straight up/down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.waypoint.x << "," << c.waypoint.y << " isright " << c.isright);
    engine.ResetScene();
    Waypoint(c.waypoint);
    Object* o = scene().CreateObject("enemy");
    o->AddComponent<SpriteRenderer>();
    o->AddComponent<EnemyDefault>()->Speed = 6;
    auto* e = o->AddComponent<Enemy>();
    Object* fire = scene().CreateObject("FirePoint", o);
    fire->localPosition = {0.3f, 0.2f, 0};
    e->firePoint = fire;
    o->AddComponent<PathFollower>()->isright = c.isright;
    Steps(3);
    EXPECT_EQ(o->GetComponent<SpriteRenderer>()->flipX, c.mirrored);
    EXPECT_FLOAT_EQ(fire->localPosition.x, c.mirrored ? -0.3f : 0.3f);
    EXPECT_FLOAT_EQ(fire->localPosition.y, 0.2f);
  }
}

TEST_F(PathTest, StunnedEnemyStandsButStillReachesAWaypointItStandsOn) {
  Waypoint({0.2f, 0, 0});
  Waypoint({5, 0, 0});
  PathFollower* p = Walker();
  p->Default->isdizzy = true;
  Steps(5);
  EXPECT_EQ(p->object().position(), (Vec3{}));
  EXPECT_FLOAT_EQ(p->movedistance, 100);
  EXPECT_EQ(p->currentWaypointIndex, 1);
  p->Default->isdizzy = false;
  engine.Step();
  EXPECT_NEAR(p->object().position().x, 0.1f, 1e-5);
}

TEST_F(PathTest, ClockStopFreezesPositionBudgetAndIndex) {
  Waypoint({0.2f, 0, 0});
  PathFollower* p = Walker();
  gd.isclock = true;
  Steps(10);
  EXPECT_EQ(p->object().position(), (Vec3{}));
  EXPECT_FLOAT_EQ(p->movedistance, 100);
  EXPECT_EQ(p->currentWaypointIndex, 0);
  gd.isclock = false;
  engine.Step();
  EXPECT_EQ(p->currentWaypointIndex, 1);
}

TEST_F(PathTest, StandsWhileCastingOrShootingAndFightsWhenHeld) {
  Waypoint({5, 0, 0});
  PathFollower* melee = Walker({}, true);
  PathFollower* ranged = Walker({0, 2, 0}, true, true);
  PathFollower* held = Walker({0, -2, 0}, true);
  engine.Step();
  // Melee casting a skill: stands, and is shown walking.
  melee->GifScriptNoDestroy->isskillFiring = true;
  melee->GifScriptNoDestroy->statusnum = 2;
  // Long range in its attack animation: stands until the cycle hands back to walking.
  ranged->GifScriptNoDestroy->statusnum = 1;
  // Held by a fighter: a melee enemy stands in its attack state, flagged as blocked.
  Object* fighter = scene().CreateObject("fighter");
  held->Default->blocktarget = fighter;
  Vec3 meleeAt = melee->object().position(), rangedAt = ranged->object().position(),
       heldAt = held->object().position();
  engine.Step();
  EXPECT_EQ(melee->object().position(), meleeAt);
  EXPECT_EQ(melee->GifScriptNoDestroy->statusnum, 0);
  EXPECT_EQ(ranged->object().position(), rangedAt);
  EXPECT_EQ(held->object().position(), heldAt);
  EXPECT_TRUE(held->Default->beblock);
  EXPECT_EQ(held->GifScriptNoDestroy->statusnum, 1);
  // The fighter gone, it walks on.
  engine.Destroy(fighter);
  Steps(2);
  EXPECT_FALSE(held->Default->beblock);
  EXPECT_GT(held->object().position().x, heldAt.x);
}

TEST_F(PathTest, EmptyPathLeavesTheEnemyStanding) {
  PathFollower* p = Walker({1, 1, 0});
  Steps(5);
  EXPECT_EQ(p->object().position(), (Vec3{1, 1, 0}));
  EXPECT_FLOAT_EQ(p->movedistance, 100);
}

}  // namespace
}  // namespace td
