// Line gradients, noise, the order of the draw list, and what the audio system plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace td {
namespace {

// Compares channel by channel with a tolerance, because interpolated values carry float rounding.
// The checks don't abort, so one call can report several wrong channels.
void ExpectColor(const Color& c, const Color& want) {
  EXPECT_NEAR(c.r, want.r, 1e-4f);
  EXPECT_NEAR(c.g, want.g, 1e-4f);
  EXPECT_NEAR(c.b, want.b, 1e-4f);
  EXPECT_NEAR(c.a, want.a, 1e-4f);
}

TEST(LineGradient, EvaluatesKeysOrStartToEnd) {
  LineRenderer plain;
  plain.startColor = {1, 0, 0, 1};
  plain.endColor = {0, 0, 1, 0};
  // A quarter of the way along, red has fallen from 1 to 0.75, blue has risen to 0.25 and alpha
  // has dropped from 1 to 0.75.
  ExpectColor(plain.Evaluate(0.25f), {0.75f, 0, 0.25f, 0.75f});
  ExpectColor(plain.Evaluate(2), {0, 0, 1, 0});  // t is clamped

  // The fire beam's keys, listed out of order on purpose.
  LineRenderer fire;
  // Each key is a value followed by its position along the line. In position order these sit at 0,
  // 0.4 and 0.8, so t = 0.2 is halfway through the first span: green (0.6 + 0.2) / 2 = 0.4, blue
  // 0.05.
  fire.colorKeys = {{{1, 0, 0, 1}, 0.8f}, {{1, 0.6f, 0.1f, 1}, 0}, {{1, 0.2f, 0, 1}, 0.4f}};
  // Alpha has its own positions, independent of the colour keys. At t = 0.925 it is halfway
  // between 1 at 0.9 and 0.2 at 0.95, which gives 0.6.
  fire.alphaKeys = {{1, 0}, {1, 0.9f}, {0.2f, 0.95f}, {0, 1}};
  struct Case {
    float t;
    Color want;
  };
  const std::vector<Case> cases = {
      {0, {1, 0.6f, 0.1f, 1}},
      {0.2f, {1, 0.4f, 0.05f, 1}},
      {0.6f, {1, 0.1f, 0, 1}},
      {0.9f, {1, 0, 0, 1}},       // after the last colour key it holds
      {0.925f, {1, 0, 0, 0.6f}},  // between alpha keys
      {1, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // ExpectColor reports failures at its own lines, so the trace is what tells which t went
    // wrong.
    SCOPED_TRACE(c.t);
    ExpectColor(fire.Evaluate(c.t), c.want);
  }

  // Colour keys alone leave the line opaque; alpha keys alone leave it white.
  LineRenderer colourOnly;
  // The single key sits at 0.5 and also holds before its position, so t = 0 gives pure green. Its
  // own alpha of 0.1 is ignored: opacity comes from the alpha keys alone.
  colourOnly.colorKeys = {{{0, 1, 0, 0.1f}, 0.5f}};
  ExpectColor(colourOnly.Evaluate(0), {0, 1, 0, 1});
  LineRenderer alphaOnly;
  alphaOnly.alphaKeys = {{0, 0}, {1, 1}};
  ExpectColor(alphaOnly.Evaluate(0.5f), {1, 1, 1, 0.5f});
}

TEST(LineGradient, SetPositionGrowsTheList) {
  LineRenderer l;
  // Emptied first so that the size checked below comes only from SetPosition: writing index 1 must
  // create index 0 as well.
  l.positions.clear();
  l.SetPosition(1, {3, 4, 0});
  ASSERT_EQ(l.positions.size(), 2u);
  EXPECT_EQ(l.GetPosition(1), (Vec3{3, 4, 0}));
  // Reading past the end yields a zero vector and must not grow or overrun the list.
  EXPECT_EQ(l.GetPosition(5), (Vec3{}));
}

TEST(Noise, PerlinIsDeterministicSmoothAndInRange) {
  // Starting at the opposite ends of the range lets the first sample replace both values, so the
  // spread measured later comes from real samples.
  float lo = 1, hi = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float v = PerlinNoise(0.1f * x, 0.1f * y);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      // Exact equality is intended here: the same arguments must give the same bits, with no state
      // carried between calls.
      EXPECT_EQ(v, PerlinNoise(0.1f * x, 0.1f * y));
      // Gradient noise is continuous: a tiny step changes it a little.
      EXPECT_LT(std::abs(PerlinNoise(0.1f * x + 0.001f, 0.1f * y) - v), 0.01f);
    }
  EXPECT_GE(lo, 0);
  EXPECT_LE(hi, 1);
  // A constant 0.5 would pass the range, smoothness and lattice checks; only this one rejects it.
  EXPECT_GT(hi - lo, 0.3f);  // a texture, not a flat grey
  // On lattice points the noise is exactly mid-grey, also for negative coordinates.
  EXPECT_FLOAT_EQ(PerlinNoise(3, 7), 0.5f);
  EXPECT_FLOAT_EQ(PerlinNoise(-2, -5), 0.5f);
}

// Each test gets a fresh engine, so objects and settings such as the text scale don't leak from
// one test to the next.
struct DrawListFixture : ::testing::Test {
  Engine engine;
  Scene& scene() { return engine.scene(); }

  // The name is also used as the sprite, which is how a draw item can be traced back to the object
  // that produced it.
  SpriteRenderer* Sprite(const std::string& name, int order, float z) {
    Object* o = scene().CreateObject(name);
    o->localPosition = {0, 0, z};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = {name};
    s->sortingOrder = order;
    return s;
  }
  Object* Ui(Object* parent, const std::string& name) {
    Object* o = scene().CreateObject(name, parent);
    o->AddComponent<RectTransform>();
    return o;
  }
  Image* UiImage(Object* parent, const std::string& name) {
    auto* img = Ui(parent, name)->AddComponent<Image>();
    img->sprite = {name};
    return img;
  }
  // Flattens the list to strings so that a whole draw order can be compared at once. Text items
  // get a prefix to set them apart from sprites; a line shows up under its texture name.
  static std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& d : list.items) out.push_back(d.kind == DrawItem::Kind::UiText ? "text:" + d.text : d.sprite);
    return out;
  }
};

TEST_F(DrawListFixture, WorldBySortingOrderThenDepthThenCreationThenCanvases) {
  Sprite("front", 0, 0);
  Sprite("back", 0, 5);  // farther away, so drawn before "front"
  Sprite("ground", -1, 0);
  Sprite("front2", 0, 0);
  // Two separate ways to be left out of the list: here the whole object is inactive, on the next
  // line only the renderer is disabled.
  Sprite("hidden", 0, 0)->object().SetActive(false);
  Sprite("off", 0, 0)->SetEnabled(false);
  auto* beam = scene().CreateObject("beam")->AddComponent<LineRenderer>();
  beam->texture = {"beam"};
  beam->sortingOrder = 2;
  beam->SetPosition(0, {0, 0, 0});
  beam->SetPosition(1, {4, 0, 0});

  Object* hud = scene().CreateObject("hud");
  // This canvas is created before the back canvas but has the higher order, so its items must come
  // out last. That shows sortingOrder, not creation, decides between screen canvases.
  hud->AddComponent<Canvas>()->sortingOrder = 3;
  Object* panel = &UiImage(hud, "panel")->object();
  Ui(panel, "label")->AddComponent<Text>()->text = "hello";
  auto* sell = Ui(hud, "sell")->AddComponent<Button>();
  sell->sprite = {"sellButton"};
  Ui(hud, "plain")->AddComponent<Button>();  // no sprite: nothing to draw
  UiImage(hud, "closed")->object().SetActive(false);
  UiImage(hud, "disabled")->SetEnabled(false);

  Object* back = scene().CreateObject("back canvas");
  back->AddComponent<Canvas>()->sortingOrder = 1;
  UiImage(back, "backdrop");

  Object* wc = scene().CreateObject("WorldspaceCanvas");
  // Created last, yet its items are expected after the world renderers and ahead of both screen
  // canvases.
  wc->AddComponent<Canvas>()->SetRenderMode(Canvas::WorldSpace);
  wc->localScale = {0.01f, 0.01f, 1};
  UiImage(wc, "icon");
  Object* tag = Ui(wc, "tag");
  auto* tagText = tag->AddComponent<Text>();
  tagText->text = "3";
  tagText->fontSize = 50;

  DrawList list = BuildDrawList(scene());
  // Order -1 puts "ground" first. Among the sprites of order 0, "back" leads by depth, and "front"
  // precedes "front2" only because it was created earlier. "beam" follows with order 2. The
  // indices used below rely on this order: 4 is the beam, 6 the world text, 8 the panel and 9 the
  // screen text.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"ground", "back", "front", "front2", "beam", "icon", "text:3",
                                                   "backdrop", "panel", "text:hello", "sellButton"}));
  const DrawItem& line = list.items[4];
  EXPECT_EQ(line.kind, DrawItem::Kind::Line);
  EXPECT_EQ(line.end, (Vec3{4, 0, 0}));
  // World-space text scales with the canvas and the camera: 50 units * 0.01 * 80 pixels per unit.
  EXPECT_TRUE(list.items[6].worldCanvas);
  EXPECT_FLOAT_EQ(list.items[6].fontSize, 40);
  EXPECT_FLOAT_EQ(list.items[9].fontSize, 32);
  // No size or position was set on the panel, so this is the default 100 by 100 box, centred on
  // (960, 540).
  EXPECT_EQ(list.items[8].rect, (Rect{910, 490, 100, 100}));
  // The player's text size reaches every text, on screen and in the world, and nothing else.
  engine.SetTextScale(1.25f);
  // A draw list is a snapshot, so it has to be built again to pick up the new scale: 40 * 1.25 =
  // 50 and 32 * 1.25 = 40. The first list stays as the reference for the unchanged rectangle.
  DrawList large = BuildDrawList(scene());
  EXPECT_FLOAT_EQ(large.items[6].fontSize, 50);
  EXPECT_FLOAT_EQ(large.items[9].fontSize, 40);
  EXPECT_EQ(large.items[8].rect, list.items[8].rect);
}

TEST_F(DrawListFixture, CarriesCameraAndSpriteLook) {
  Object* cam = scene().CreateObject("Main Camera");
  cam->localPosition = {2, 1, -10};
  auto* c = cam->AddComponent<Camera>();
  c->backgroundColor = {0, 0, 0, 1};
  auto* s = Sprite("enemy", 0, 0);
  s->flipX = true;
  s->color = {1, 1, 1, 0.5f};
  s->object().localRotation = 30;
  s->object().localScale = {2, 2, 1};
  DrawList list = BuildDrawList(scene());
  EXPECT_EQ(list.cameraCenter, (Vec3{2, 1, -10}));
  EXPECT_EQ(list.background, (Color{0, 0, 0, 1}));
  // The camera object adds no item of its own. Stopping here on a wrong count keeps the indexing
  // below in bounds.
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_TRUE(list.items[0].flipX);
  EXPECT_FLOAT_EQ(list.items[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.items[0].rotation, 30);
  EXPECT_EQ(list.items[0].scale, (Vec3{2, 2, 1}));
}

// Notes every call a backend gets.
struct RecordingBackend : AudioBackend {
  std::vector<std::string>* log;
  explicit RecordingBackend(std::vector<std::string>* l) : log(l) {}
  void PlayOnce(const std::string& clip, float volume, const Vec3&) override {
    // std::to_string prints six decimals and the cut keeps the first four characters, so 0.8f is
    // logged as "0.80" despite its float error.
    log->push_back("once " + clip + " " + std::to_string(volume).substr(0, 4));
  }
  int StartLoop(const std::string& clip, float volume) override {
    log->push_back("loop " + clip + " " + std::to_string(volume).substr(0, 4));
    // Ids count up from 100 separately in each backend, so a replacement backend hands out 100
    // again.
    return 100 + next++;
  }
  void SetLoopVolume(int id, float v) override { log->push_back("volume " + std::to_string(id) + " " + std::to_string(v).substr(0, 4)); }
  void StopLoop(int id) override { log->push_back("stop " + std::to_string(id)); }
  void SetMasterVolume(float v) override { log->push_back("master " + std::to_string(v).substr(0, 4)); }
  int next = 0;
};

struct AudioFixture : ::testing::Test {
  Engine engine;
  AudioSystem& audio() { return engine.audio(); }
};

TEST_F(AudioFixture, OneShotsAreRecordedWithVolumePlaceAndFrame) {
  // Two steps before the first sound make the expected frame number 2 rather than a default of
  // zero.
  engine.Step();
  engine.Step();
  audio().PlayClipAtPoint({"hit"}, {1, 2, 0}, 0.5f);
  audio().PlayClipAtPoint({""}, {0, 0, 0});  // no clip configured: nothing plays
  audio().SetMasterVolume(0.3f);
  audio().PlayClipAtPoint({"coin"}, {0, 0, 0});
  // The empty clip leaves no record, so "coin" is at index 1.
  ASSERT_EQ(audio().played().size(), 2u);
  const PlayedSound& hit = audio().played()[0];
  EXPECT_EQ(hit.clip, "hit");
  EXPECT_FLOAT_EQ(hit.volume, 0.5f);
  EXPECT_EQ(hit.at, (Vec3{1, 2, 0}));
  EXPECT_FALSE(hit.loop);
  EXPECT_EQ(hit.frame, 2u);
  EXPECT_FLOAT_EQ(audio().played()[1].volume, 1);  // the master volume is applied by the backend
  // Out-of-range master volumes are clamped to 0..1 instead of being rejected.
  audio().SetMasterVolume(4);
  EXPECT_FLOAT_EQ(audio().masterVolume(), 1);
  audio().SetMasterVolume(-1);
  EXPECT_FLOAT_EQ(audio().masterVolume(), 0);
}

TEST_F(AudioFixture, LoopingSourceFollowsVolumeActivationAndBackendChanges) {
  std::vector<std::string> log;
  // Installing a backend sends it the current master volume straight away, which is why the log
  // opens with "master 1.00".
  audio().SetBackend(std::make_unique<RecordingBackend>(&log));
  audio().SetMasterVolume(0.5f);
  Object* tower = engine.scene().CreateObject("GuitarTower");
  auto* src = tower->AddComponent<AudioSource>();
  src->clip = {"guitar_track"};
  src->loop = true;
  src->volume = 0.8f;
  src->playOnAwake = true;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  ASSERT_EQ(audio().played().size(), 1u);
  EXPECT_TRUE(audio().played()[0].loop);

  src->volume = 0.25f;  // written directly, as the music players do
  // Writing the field notifies nobody; the step carries the new value to the running loop and logs
  // "volume 100 0.25".
  engine.Step();
  EXPECT_FLOAT_EQ(audio().loops().begin()->second.volume, 0.25f);

  // Deactivation has to stop the loop immediately, as no step runs before the checks.
  tower->SetActive(false);  // leaving the board silences the track
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio().loops().empty());
  tower->SetActive(true);  // and coming back starts it again
  EXPECT_TRUE(src->isPlaying());

  std::vector<std::string> log2;
  // Swapping backends moves the running loop across: the old one is told to stop 101, the id from
  // the restart, and the new one gets the master volume and then the loop at its current 0.25.
  audio().SetBackend(std::make_unique<RecordingBackend>(&log2));
  EXPECT_EQ(log, (std::vector<std::string>{"master 1.00", "master 0.50", "loop guitar_track 0.80", "volume 100 0.25",
                                           "stop 100", "loop guitar_track 0.25", "stop 101"}));
  EXPECT_EQ(log2, (std::vector<std::string>{"master 0.50", "loop guitar_track 0.25"}));
  engine.Destroy(tower);
  engine.Step();
  EXPECT_TRUE(audio().loops().empty());
  // This 100 is the first id of the second backend, not the loop stopped earlier in the first log.
  EXPECT_EQ(log2.back(), "stop 100");
}

// Music volume multiplies loops and effect volume multiplies one-shots, both before the backend is
// called. Changing the music volume resends every running loop, while changing the effect volume
// logs nothing by itself.
TEST_F(AudioFixture, MusicAndEffectVolumesScaleTheirOwnSoundsAtOnce) {
  std::vector<std::string> log;
  audio().SetBackend(std::make_unique<RecordingBackend>(&log));
  int track = audio().StartLoop("drum_track", 0.8f, {});
  audio().SetMusicVolume(0.5f);  // reaches the track already playing
  audio().SetLoopVolume(track, 0.6f);
  audio().SetEffectVolume(0.25f);
  audio().PlayClipAtPoint({"hit"}, {}, 0.8f);
  audio().StartLoop("bass_track", 1, {});
  audio().SetMusicVolume(3);  // clamped
  EXPECT_FLOAT_EQ(audio().musicVolume(), 1);
  // The drum track goes 0.8 * 0.5 = 0.40, then 0.6 * 0.5 = 0.30, and the hit is 0.8 * 0.25 = 0.20.
  // Once music is clamped to 1, both loops return to their own volumes, 0.60 and 1.00.
  EXPECT_EQ(log, (std::vector<std::string>{"master 1.00", "loop drum_track 0.80", "volume 100 0.40", "volume 100 0.30",
                                           "once hit 0.20", "loop bass_track 0.50", "volume 100 0.60",
                                           "volume 101 1.00"}));
  // The record keeps what the game asked for.
  EXPECT_FLOAT_EQ(audio().played()[1].volume, 0.8f);
  std::vector<std::string> log2;
  audio().SetMusicVolume(0.5f);
  audio().SetBackend(std::make_unique<RecordingBackend>(&log2));  // a new backend hears the music volume too
  // Only the loops are started again, at 0.6 * 0.5 and 1 * 0.5; the earlier one-shot is not
  // repeated.
  EXPECT_EQ(log2, (std::vector<std::string>{"master 1.00", "loop drum_track 0.30", "loop bass_track 0.50"}));
}

TEST_F(AudioFixture, OneShotSourcePlaysForItsClipLength) {
  // The source takes its playing time from this registered length, here half a second.
  audio().SetClipLength("shot", 0.5);
  Object* gun = engine.scene().CreateObject("gun");
  gun->localPosition = {3, 0, 0};
  auto* src = gun->AddComponent<AudioSource>();
  src->clip = {"shot"};
  src->Play();
  EXPECT_EQ(audio().played().back().at, (Vec3{3, 0, 0}));
  // The length runs out on exactly the 30th step, which corresponds to 1/60 second per step: still
  // playing after 29, finished after one more.
  for (int i = 0; i < 29; ++i) engine.Step();
  EXPECT_TRUE(src->isPlaying());
  engine.Step();
  EXPECT_FALSE(src->isPlaying());
}

}  // namespace
}  // namespace td
