// Uranus: shots that ignore the Bigkiller share of the defence; the skill shot adds 3 % of the
// enemy's maximum health.
#include "game/towers/planets/uranus.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

using UranusTest = KindsFixture;

TEST_F(UranusTest, IntakeIgnoresPartOfTheDefenceAndTheSkillAddsMaximumHealth) {
  struct Case {
    bool isSkill;
    float ignore;
    float taken;  // by an enemy of maximum health 2000 and defence 40 from a physical 50
  } cases[] = {
      {false, 0.5f, 40},  // 50 * (1 - 0.4 * 0.5)
      {true, 0.5f, 88},   // (2000 * 0.03 + 50) * 0.8
      {true, 0.f, 66},    // 110 * 0.6
  };
  for (const Case& c : cases) {
    engine.ResetScene();
    Object* shot = MakeBullet<UranusProjectile>();
    auto* proto = shot->GetComponent<UranusProjectile>();
    proto->isSkill = c.isSkill;
    proto->hitSound = SoundRef{"uranus"};
    TowerDefault* rec = Record();
    rec->BigkillerIgnoreRate = c.ignore;
    Object* e = MakeEnemy(Vec3{2, 0}, 10, 2000, 40);
    Frames(1);
    engine.audio().ClearPlayed();
    ShootAt<UranusProjectile>(shot, e, rec, 50, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(Lost(e), c.taken) << c.isSkill << " " << c.ignore;
    EXPECT_FLOAT_EQ(rec->TotaldamageShow, c.taken);
    EXPECT_EQ(PlayedCount("uranus"), 1);
  }
}

}  // namespace
}  // namespace td::testing_core
