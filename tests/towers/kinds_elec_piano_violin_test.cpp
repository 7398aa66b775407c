// ElecMusic, Piano and Violin: musicians that echo the tower's shots, the Piano's field with its
// three effects on what enters and leaves it, the Violin's tapped triple shot, the clock stop
// holding all three, and their music tracks.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/data/templates.h"
#include "game/fighters/FighterDefault.h"
#include "game/towers/instruments/InstrumentMusicPlay.h"
#include "game/towers/instruments/elecmusic.h"
#include "game/towers/instruments/piano.h"
#include "game/towers/instruments/violin.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {
namespace {

// Shots of one class now in flight.
template <class P>
std::vector<P*> Flying(Scene& s) {
  std::vector<P*> out;
  for (auto* p : s.FindObjectsOfType<P>())
    if (!p->object().pendingDestroy()) out.push_back(p);
  return out;
}

struct ElecMusicTest : KindsFixture {
  ElecMusicTower* tower = nullptr;
  TowerDefault* rec = nullptr;

  // A tower whose musicians come from the shipped template; magic 50 at rate 80: notes of 40.
  void Build(Vec3 at = {0, 0, 0}) {
    tower = MakeTower<ElecMusicTower>(at);
    tower->fighterPrefab = engine.templates().Get("fighters/elecmusic");
    tower->fighterMaxhealth = 150;
    tower->gameData = data;
    tower->newSprite = {SpriteRef{"look0"}, SpriteRef{"look1"}, SpriteRef{"look2"}};
    tower->ProjPrefab = MakeBullet<ElecMusicProjectile>();
    rec = tower->GetComponent<TowerDefault>();
    rec->basicmagic = 50;
    rec->SkilldamageRate = 80;
    rec->MAXCD = 1000;
  }
  ElecMusicfighter* InSlot(int k) {
    Object* o = tower->fighters[k].get();
    return o ? o->GetComponent<ElecMusicfighter>() : nullptr;
  }
  // Musicians' notes in flight: magic shots from the note template.
  std::vector<ElecMusicProjectile*> Notes() {
    std::vector<ElecMusicProjectile*> out;
    for (auto* p : Flying<ElecMusicProjectile>(scene()))
      if (p->damageType == 2) out.push_back(p);
    return out;
  }
};

TEST_F(ElecMusicTest, MusiciansTakeThreePlacesWithTheirLooksAndAFourthIsRefused) {
  Build({0, 0, 0});
  Frames(1);
  for (int i = 0; i < 4; ++i) tower->Skill();
  Frames(1);
  ASSERT_EQ(scene().FindObjectsOfType<ElecMusicfighter>().size(), 3u);
  const Vec3 places[] = {{0, -0.7f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ElecMusicfighter* m = InSlot(k);
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(Distance2D(m->object().position(), places[k]), 0, 1e-5);
    EXPECT_EQ(m->spriteRenderer->sprite, tower->newSprite[k]);
    auto* r = m->GetComponent<FighterDefault>();
    EXPECT_EQ(r->DieSprite.front(), tower->newSprite[k]);  // its first death frame shows it
    EXPECT_FLOAT_EQ(r->MaxHealth, 150);
    EXPECT_FLOAT_EQ(r->defence, 20);
    EXPECT_FLOAT_EQ(r->magicdefence, 20);
  }
}

TEST_F(ElecMusicTest, EachShotIsEchoedByEveryLivingMusicianAfterAttackSpeedTimesATenth) {
  Build();
  rec->BasicattackSpeed = 2;  // echoes 0.2 s after the shot
  Frames(1);
  for (int i = 0; i < 3; ++i) tower->Skill();
  Frames(2);
  Destroy(&InSlot(1)->object());  // a musician that is gone is skipped
  Frames(1);
  Object* e = MakeEnemy({3, 0, 0}, 10);
  Frames(1);
  ASSERT_EQ(rec->AttackCount, 1);  // the tower's shot
  EXPECT_TRUE(Notes().empty());
  Frames(11);
  EXPECT_TRUE(Notes().empty());
  Frames(1);
  auto notes = Notes();
  ASSERT_EQ(notes.size(), 2u);
  for (auto* n : notes) {
    EXPECT_EQ(n->target.get(), e);
    EXPECT_FLOAT_EQ(n->damage, 40);  // the tower's magic skill damage
    EXPECT_EQ(n->towerDefault.get(), rec);
  }
  EXPECT_EQ(rec->AttackCount, 3);  // each note counts as an attack of the tower
  // The musicians turn toward the target without moving.
  EXPECT_GT(InSlot(0)->object().localScale.x, 0);
  EXPECT_NEAR(Distance2D(InSlot(0)->object().position(), {0, -0.7f, 0}), 0, 1e-5);
}

TEST_F(ElecMusicTest, FullEnergySummonsWithEveryShotUntilThreeLiveAndSellingTakesThemAlong) {
  Build();
  rec->MAXCD = 0;  // every step is full
  rec->BasicattackSpeed = 5;
  MakeEnemy({3, 0, 0}, 10);
  Frames(60);
  EXPECT_EQ(scene().FindObjectsOfType<ElecMusicfighter>().size(), 3u);
  EXPECT_GT(rec->AttackCount, 5);  // it shot on every step, summoning or not
  // Between waves the places follow the tower.
  data->ispreparing = true;
  tower->object().SetPosition({2, 0, 0});
  Frames(2);
  EXPECT_NEAR(Distance2D(InSlot(2)->object().position(), {2.5f, 0.5f, 0}), 0, 1e-5);
  Destroy(&tower->object());
  Frames(1);
  EXPECT_TRUE(scene().FindObjectsOfType<ElecMusicfighter>().empty());
}

struct PianoTest : KindsFixture {
  PianoTower* piano = nullptr;
  TowerDefault* rec = nullptr;

  // Skill damage 50 at rate 150: enemies inside lose 15 of each defence, towers gain 10 %,
  // fighters heal 10 a pulse.
  void Build() {
    piano = MakeTower<PianoTower>({0, 0, 0}, 3);
    piano->ProjPrefab = MakeBullet<PianoProjectile>();
    piano->SkillProj = engine.templates().Get("projectiles/piano_skill");
    rec = piano->GetComponent<TowerDefault>();
    rec->basicmagic = 100.f / 3;
    rec->SkilldamageRate = 150;
    rec->MAXCD = 0;
  }
  Object* MakeFighter(Vec3 at) {
    Object* o = scene().CreateObject("Fighter");
    o->SetTag("Fighter");
    o->SetPosition(at);
    o->AddComponent<CircleCollider>()->radius = 0.25f;
    o->AddComponent<FighterDefault>()->MaxHealth = 100;
    return o;
  }
  std::vector<PianoSkill*> Fields() { return scene().FindObjectsOfType<PianoSkill>(); }
};

TEST_F(PianoTest, FieldWeakensEnemiesSpeedsTowersAndHealsWoundedFightersWhileInside) {
  Build();
  Object* enemy = MakeEnemy({2, 0, 0}, 10, 1000, 30);
  Stats(enemy).magicdefance = 40;
  Object* leaving = MakeEnemy({1, 1, 0}, 20, 1000, 30);
  TowerDefault* other = MakeTower<StandardTower>({1, -1, 0})->GetComponent<TowerDefault>();
  other->MAXCD = 1000;
  Object* nearlyFull = MakeFighter({-1, 0, 0});
  Object* wounded = MakeFighter({0, 1, 0});
  Object* outside = MakeFighter({-2.5f, 2.5f, 0});  // beyond 0.95 x range
  Frames(1);
  auto hp = [](Object* f) -> float& { return f->GetComponent<FighterDefault>()->health; };
  hp(nearlyFull) = 95;
  hp(wounded) = 50;
  hp(outside) = 50;
  Frames(2);  // the field is laid and its contacts begin
  ASSERT_EQ(Fields().size(), 1u);
  EXPECT_FLOAT_EQ(Fields()[0]->damage, 50);
  EXPECT_FLOAT_EQ(Stats(enemy).defance, 15);
  EXPECT_FLOAT_EQ(Stats(enemy).magicdefance, 25);
  EXPECT_FLOAT_EQ(other->PianoSpeedAdd, 10);
  EXPECT_FLOAT_EQ(rec->PianoSpeedAdd, 10);  // the Piano stands inside its own field
  leaving->SetPosition({6, 6, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(Stats(leaving).defance, 30);
  Frames(60 * 6);
  EXPECT_FLOAT_EQ(hp(nearlyFull), 105);  // healed once, past its maximum
  EXPECT_FLOAT_EQ(hp(wounded), 100);     // 50 + 5 x 10, then full
  EXPECT_FLOAT_EQ(hp(outside), 50);
  // The field is gone (it may have been laid again since): what was inside has its own back.
  for (PianoSkill* f : Fields()) Destroy(&f->object());
  Frames(1);
  EXPECT_FLOAT_EQ(Stats(enemy).defance, 30);
  EXPECT_FLOAT_EQ(Stats(enemy).magicdefance, 40);
  EXPECT_FLOAT_EQ(other->PianoSpeedAdd, 0);
}

TEST_F(PianoTest, TowerShootsThroughTheFieldWithFullEnergyAndChargesAgainAfterIt) {
  Build();
  rec->MAXCD = 2;
  rec->BasicattackSpeed = 4;
  MakeEnemy({2, 0, 0}, 10);
  Frames(1 + 15 * 2);  // steps 1 and 2 charge, step 3 lays the field
  ASSERT_EQ(Fields().size(), 1u);
  EXPECT_TRUE(piano->isSkilling);
  const int shots = rec->AttackCount;
  Frames(60 * 4);
  EXPECT_EQ(Fields().size(), 1u);  // one field at a time
  EXPECT_GE(rec->AttackCount, shots + 15);
  EXPECT_EQ(rec->CD, 2);
  Frames(60 * 1 + 10);  // ten pulses half a second apart: gone after 5 s
  EXPECT_TRUE(Fields().empty());
  EXPECT_FALSE(piano->isSkilling);
  EXPECT_LT(rec->CD, 2);
}

struct ViolinTest : KindsFixture {
  ViolinTower* violin = nullptr;
  TowerDefault* rec = nullptr;

  void Build(Vec3 at = {0, 0, 0}) {
    violin = MakeTower<ViolinTower>(at, 2.5f);
    violin->object().AddComponent<SpriteRenderer>();
    violin->ProjPrefab = MakeBullet<ViolinProjectile>();
    violin->SkillProj = MakeBullet<ViolinSkill>();
    rec = violin->GetComponent<TowerDefault>();
    rec->basicmagic = 40;
    rec->SkilldamageRate = 100;
    rec->MAXCD = 2;
    rec->BasicattackSpeed = 4;
  }
  std::vector<ViolinSkill*> SkillShots() { return Flying<ViolinSkill>(scene()); }
};

TEST_F(ViolinTest, TappedSkillAimsAtTheThreeEnemiesNearestTheEnd) {
  struct Case {
    std::vector<float> left;  // movedistance of the enemies in range
    std::vector<int> hit;     // indices of the enemies that get a skill shot
  } cases[] = {
      {{3, 7, 5, 1}, {3, 0, 2}},
      {{4, 2}, {1, 0}},
  };
  // One Violin per case, far apart, each with its enemies close by.
  std::vector<std::vector<Object*>> enemies;
  std::vector<ViolinTower*> violins;
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Vec3 at{-6.f + 12.f * float(k), 0, 0};
    Build(at);
    // No normal shots: one just leaving the tower would catch the tap instead.
    violin->ProjPrefab = {};
    violins.push_back(violin);
    enemies.emplace_back();
    for (size_t i = 0; i < cases[k].left.size(); ++i)
      enemies.back().push_back(MakeEnemy(at + Vec3{1.f, -1.5f + float(i), 0}, cases[k].left[i]));
  }
  Frames(1 + 15 * 2);  // two charging steps, then the bar is full at the third
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    ViolinTower* v = violins[k];
    TowerDefault* d = v->GetComponent<TowerDefault>();
    ASSERT_TRUE(d->SkillReady);
    TapAt(v->object().position());
    std::vector<Object*> aimed;
    for (auto* s : SkillShots())
      if (s->towerDefault.get() == d) aimed.push_back(s->target.get());
    ASSERT_EQ(aimed.size(), cases[k].hit.size());
    for (size_t i = 0; i < aimed.size(); ++i) EXPECT_EQ(aimed[i], enemies[k][cases[k].hit[i]]) << i;
    EXPECT_EQ(d->CD, 0);
    EXPECT_FALSE(d->SkillReady);
    EXPECT_FLOAT_EQ(v->towerRenderer->color.a, 1);
  }
}

TEST_F(ViolinTest, TapCountsOnlyWhenChargedAndAReadySkillFlashesAndWaits) {
  Build();
  Object* e = MakeEnemy({2, 0, 0}, 10, 1000, 50);
  Frames(1);
  TapAt({0, 0, 0});  // not charged yet: nothing asked
  EXPECT_FALSE(violin->CanPlaySkill);
  Frames(60);
  ASSERT_TRUE(rec->SkillReady);
  float lowest = 1;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, violin->towerRenderer->color.a);
  }
  EXPECT_LT(lowest, 0.6f);  // it pulses while it waits
  EXPECT_EQ(rec->CD, 2);    // never spent without a tap
  EXPECT_TRUE(SkillShots().empty());
  const int shots = rec->AttackCount;
  EXPECT_GT(shots, 5);  // still shooting
  // A tap while the clock stands is kept and served once it moves again.
  data->isclock = true;
  TapAt({0, 0, 0});
  EXPECT_TRUE(SkillShots().empty());
  data->isclock = false;
  const float before = Lost(e);
  Frames(1);
  ASSERT_EQ(SkillShots().size(), 1u);
  // The skill shot: magic skill damage 40, dealt as physical damage through 50 % defence.
  for (int i = 0; i < 30 && !SkillShots().empty(); ++i) Frames(1);
  EXPECT_GE(Lost(e) - before, 20 - 1e-3);
}

// The clock stop holds each kind's attacks: no shot leaves, no musician answers, no field spins.
TEST_F(KindsFixture, ClockStopFreezesAllThreeKinds) {
  data->isclock = true;
  auto* elec = MakeTower<ElecMusicTower>({-3, 0, 0});
  elec->ProjPrefab = MakeBullet<ElecMusicProjectile>();
  auto* piano = MakeTower<PianoTower>({0, 0, 0});
  piano->ProjPrefab = MakeBullet<PianoProjectile>();
  auto* violin = MakeTower<ViolinTower>({3, 0, 0});
  violin->ProjPrefab = MakeBullet<ViolinProjectile>();
  MakeEnemy({0, 2, 0}, 10);
  Object* field = Instantiate(*engine.templates().Get("projectiles/piano_skill"), {0, 0, 0}, 0);
  field->GetComponent<PianoSkill>()->towerDefault = piano->GetComponent<TowerDefault>();
  Frames(120);
  EXPECT_TRUE(Projectiles().empty());
  for (auto* t : {static_cast<StandardTower*>(elec), static_cast<StandardTower*>(piano),
                  static_cast<StandardTower*>(violin)})
    EXPECT_EQ(t->GetComponent<TowerDefault>()->AttackCount, 0);
  EXPECT_FLOAT_EQ(field->rotation(), 0);
  data->isclock = false;
  Frames(2);
  EXPECT_GT(field->rotation(), 0);
  EXPECT_EQ(Flying<StandardProjectile>(scene()).size(), 3u);
}

// Each kind's track rises to full volume while one of its towers stands on the board; the other
// tracks stay silent.
TEST_F(KindsFixture, EachKindsTrackFadesInWithItsTowerOnTheBoard) {
  AudioSource* elecTrack = nullptr;
  AudioSource* pianoTrack = nullptr;
  AudioSource* violinTrack = nullptr;
  auto player = [&](auto* tag, AudioSource*& track) {
    Object* o = scene().CreateObject("Music");
    track = o->AddComponent<AudioSource>();
    track->volume = 0;
    o->AddComponent<std::remove_pointer_t<decltype(tag)>>();
  };
  player(static_cast<ElecMusicPlay*>(nullptr), elecTrack);
  player(static_cast<PianoMusicPlay*>(nullptr), pianoTrack);
  player(static_cast<ViolinPlay*>(nullptr), violinTrack);
  struct Step {
    StandardTower* (*make)(KindsFixture&);
    AudioSource** rises;
  } steps[] = {
      {[](KindsFixture& f) -> StandardTower* { return f.MakeTower<PianoTower>({0, 0, 0}); }, &pianoTrack},
      {[](KindsFixture& f) -> StandardTower* { return f.MakeTower<ViolinTower>({1, 0, 0}); }, &violinTrack},
      {[](KindsFixture& f) -> StandardTower* { return f.MakeTower<ElecMusicTower>({2, 0, 0}); }, &elecTrack},
  };
  std::vector<AudioSource*> playing;
  for (const Step& s : steps) {
    s.make(*this);
    playing.push_back(*s.rises);
    Frames(130);
    for (AudioSource* t : {elecTrack, pianoTrack, violinTrack}) {
      const bool on = std::find(playing.begin(), playing.end(), t) != playing.end();
      EXPECT_FLOAT_EQ(t->volume, on ? InstrumentMusicPlay::kPlayVolume : 0.f);
    }
  }
}

}  // namespace
}  // namespace td::testing_core
