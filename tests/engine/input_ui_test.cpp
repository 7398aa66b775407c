// The first touch and its phases, button clicks, taps on colliders, screen <-> world and the
// anchored rect layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace td {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// Game code polling the touch every frame, as the drag-and-drop does.
struct TouchLog : Behaviour {
  std::vector<TouchPhase> phases;
  void Update() override {
    Input& in = engine().input();
    if (in.touchCount() > 0) phases.push_back(in.GetTouch(0).phase);
  }
};

// A click target named by data.
struct UiShop : Behaviour {
  int bought = 0;
  std::vector<std::string>* order = nullptr;
  void Buy() {
    ++bought;
    if (order) order->push_back("data");
  }
  TD_REFLECT(UiShop)
};
TD_FIELDS_OF(UiShop, Behaviour)
  TD_FIELD(bought) TD_METHOD(Buy)
TD_FIELDS_END

struct Tapped : Behaviour {
  int taps = 0;
  void OnTap() override { ++taps; }
};

struct InputFixture : ::testing::Test {
  Engine engine;
  Scene& scene() { return engine.scene(); }
  Input& input() { return engine.input(); }

  void Frame(bool down, Vec2 at) {
    input().SetPointer(down, at);
    engine.Step();
  }
  Object* ScreenCanvas(int sortingOrder = 0) {
    Object* o = scene().CreateObject("Canvas");
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  // A centred element of the given size at a screen offset from the centre.
  Object* Element(Object* parent, const std::string& name, Vec2 offset, Vec2 size = {100, 100}) {
    Object* o = scene().CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return o;
  }
  Button* ButtonAtOffset(Object* parent, const std::string& name, Vec2 offset, int* clicks) {
    auto* b = Element(parent, name, offset)->AddComponent<Button>();
    b->AddListener([clicks] { ++*clicks; });
    return b;
  }
  static Vec2 Screen(Vec2 offsetFromCentre) { return {960 + offsetFromCentre.x, 540 + offsetFromCentre.y}; }
};

TEST_F(InputFixture, PhasesOverPressHoldMoveRelease) {
  struct Step {
    bool down;
    Vec2 at;
    int count;
    TouchPhase phase;
    Vec2 delta;
  };
  const std::vector<Step> steps = {
      {true, {100, 100}, 1, TouchPhase::Began, {0, 0}},
      {true, {100, 100}, 1, TouchPhase::Stationary, {0, 0}},
      {true, {110, 120}, 1, TouchPhase::Moved, {10, 20}},
      {true, {110, 120}, 1, TouchPhase::Stationary, {0, 0}},
      {false, {115, 120}, 1, TouchPhase::Ended, {5, 0}},
      {false, {115, 120}, 0, TouchPhase::Ended, {0, 0}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    Frame(steps[i].down, steps[i].at);
    ASSERT_EQ(input().touchCount(), steps[i].count);
    if (!steps[i].count) continue;
    const Touch& t = input().GetTouch(0);
    EXPECT_EQ(t.phase, steps[i].phase);
    EXPECT_EQ(t.position, steps[i].at);
    EXPECT_EQ(t.deltaPosition, steps[i].delta);
  }
  // The world point goes through the default camera: 80 screen pixels per world unit.
  EXPECT_NEAR(input().GetTouch(0).worldPoint.x, (115 - 960) / 80.f, 1e-4f);
  EXPECT_NEAR(input().GetTouch(0).worldPoint.y, (120 - 540) / 80.f, 1e-4f);
  EXPECT_EQ(input().GetTouch(0).worldPoint.z, 0);
}

TEST_F(InputFixture, PressAndReleaseBetweenFramesIsStillATap) {
  input().SetPointer(true, {50, 60});
  input().SetPointer(false, {50, 60});
  engine.Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  engine.Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  engine.Step();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputFixture, CancelEndsTheTouchAndTheHeldPointerStaysIgnored) {
  Frame(true, {10, 10});
  input().CancelTouch();
  Frame(true, {20, 10});
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  Frame(true, {30, 10});  // still the lost press
  EXPECT_EQ(input().touchCount(), 0);
  Frame(false, {30, 10});
  EXPECT_EQ(input().touchCount(), 0);
  Frame(true, {40, 10});
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputFixture, ButtonClicksOnlyWhenPressAndReleaseAreOnIt) {
  Object* canvas = ScreenCanvas();
  int a = 0, b = 0;
  ButtonAtOffset(canvas, "A", {-300, 0}, &a);
  ButtonAtOffset(canvas, "B", {300, 0}, &b);
  auto* log = scene().CreateObject("game")->AddComponent<TouchLog>();

  Frame(true, Screen({-300, 0}));
  Frame(false, Screen({-300, 0}));
  EXPECT_EQ(a, 1);

  // Press on A, release on B: nothing.
  Frame(true, Screen({-300, 0}));
  Frame(true, Screen({300, 0}));
  Frame(false, Screen({300, 0}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Leaving the button and coming back before the release still clicks.
  Frame(true, Screen({300, 10}));
  Frame(true, Screen({0, 0}));
  Frame(false, Screen({310, 0}));
  EXPECT_EQ(b, 1);

  // The game saw every one of those touches: UI does not swallow them.
  using P = TouchPhase;
  EXPECT_EQ(log->phases, (std::vector<P>{P::Began, P::Ended, P::Began, P::Moved, P::Ended, P::Began, P::Moved,
                                          P::Ended}));
}

TEST_F(InputFixture, TopmostCatcherDecidesWhichButtonIsPressed) {
  // Later siblings draw over earlier ones; a panel image shields what lies under it unless it is
  // not a raycast target; screen canvases lie over world ones, higher sorting order on top.
  Object* low = ScreenCanvas(0);
  int under = 0, over = 0, top = 0, world = 0;
  ButtonAtOffset(low, "under", {0, 0}, &under);
  ButtonAtOffset(low, "over", {20, 0}, &over);

  Object* worldCanvas = scene().CreateObject("WorldspaceCanvas");
  worldCanvas->AddComponent<Canvas>()->SetRenderMode(Canvas::WorldSpace);
  worldCanvas->localScale = {0.01f, 0.01f, 1};
  auto* wb = Element(worldCanvas, "icon", {0, 0})->AddComponent<Button>();  // 1 x 1 world units at the centre
  wb->AddListener([&] { ++world; });

  auto tap = [&](Vec2 at) {
    Frame(true, at);
    Frame(false, at);
  };
  tap(Screen({10, 0}));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(world, 0);

  Object* high = ScreenCanvas(5);
  Object* panel = Element(high, "panel", {0, 0}, {400, 400});
  auto* bg = panel->AddComponent<Image>();
  ButtonAtOffset(panel, "ok", {150, 150}, &top);
  tap(Screen({10, 0}));
  EXPECT_EQ(over, 1);  // shielded by the panel
  tap(Screen({150, 150}));
  EXPECT_EQ(top, 1);

  bg->raycastTarget = false;
  tap(Screen({10, 0}));
  EXPECT_EQ(over, 2);

  panel->SetActive(false);
  low->SetActive(false);
  tap(Screen({0, 0}));
  EXPECT_EQ(world, 1);
}

TEST_F(InputFixture, ClickRunsDataTargetsThenListenersWhenClickable) {
  Object* shopObj = scene().CreateObject("ShopPanel");
  auto* shop = shopObj->AddComponent<UiShop>();
  std::vector<std::string> order;
  shop->order = &order;
  Object* canvas = ScreenCanvas();
  auto* b = Element(canvas, "card", {0, 0})->AddComponent<Button>();
  b->onClick.push_back({Ref<Object>(shopObj), "UiShop", "Buy"});
  b->onClick.push_back({Ref<Object>(shopObj), "UiShop", "Bye"});      // no such method: reported, skipped
  b->onClick.push_back({Ref<Object>(shopObj), "Nothing", "Buy"});     // no such component
  b->onClick.push_back({Ref<Object>(), "UiShop", "Buy"});             // no target
  b->AddListener([&] { order.push_back("listener"); });

  b->Click();
  EXPECT_EQ(order, (std::vector<std::string>{"data", "listener"}));

  b->interactable = false;
  b->Click();
  b->interactable = true;
  b->SetEnabled(false);
  b->Click();
  b->SetEnabled(true);
  canvas->SetActive(false);
  b->Click();
  EXPECT_EQ(shop->bought, 1);

  canvas->SetActive(true);
  b->RemoveAllListeners();
  b->Click();
  EXPECT_EQ(order, (std::vector<std::string>{"data", "listener", "data"}));
}

TEST_F(InputFixture, BeganTouchTapsEveryEnabledBehaviourOfTheTopmostCollider) {
  Object* back = scene().CreateObject("back");
  back->localPosition = {1, 1, 1};
  back->AddComponent<CircleCollider>()->radius = 1;
  auto* backTap = back->AddComponent<Tapped>();
  Object* front = scene().CreateObject("front");
  front->localPosition = {1, 1, 0};
  front->AddComponent<CircleCollider>()->radius = 1;
  auto* t1 = front->AddComponent<Tapped>();
  auto* t2 = front->AddComponent<Tapped>();
  auto* off = front->AddComponent<Tapped>();
  off->SetEnabled(false);

  Vec3 s = Camera::main()->WorldToScreenPoint({1.2f, 1, 0});
  Frame(true, {s.x, s.y});
  Frame(true, {s.x + 5, s.y});  // moving and releasing tap nothing more
  Frame(false, {s.x + 5, s.y});
  EXPECT_EQ(t1->taps, 1);
  EXPECT_EQ(t2->taps, 1);
  EXPECT_EQ(off->taps, 0);
  EXPECT_EQ(backTap->taps, 0);

  Vec3 empty = Camera::main()->WorldToScreenPoint({-8, -4, 0});
  Frame(true, {empty.x, empty.y});
  Frame(false, {empty.x, empty.y});
  EXPECT_EQ(t1->taps + t2->taps + backTap->taps, 2);
}

// A touch that begins on a button is for the button: the collider under it is not tapped and the
// game can tell (a piece under a shop card or a pause panel's button is not picked up). A panel's
// plain image over the collider does not take the touch from the world.
TEST_F(InputFixture, TouchBeganOnAButtonDoesNotReachTheWorldBeneath) {
  Object* piece = scene().CreateObject("piece");
  piece->AddComponent<CircleCollider>()->radius = 1;
  auto* tapped = piece->AddComponent<Tapped>();
  Vec3 s3 = Camera::main()->WorldToScreenPoint({0, 0, 0});
  const Vec2 at{s3.x, s3.y};
  Object* canvas = ScreenCanvas();
  int clicks = 0;
  Button* button = ButtonAtOffset(canvas, "Continue", {at.x - 960, at.y - 540}, &clicks);

  Frame(true, at);
  EXPECT_TRUE(input().touchBeganOnButton());
  Frame(false, at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tapped->taps, 0);

  // A button that cannot be clicked is no button to the touch; nor is a plain panel image.
  button->interactable = false;
  Frame(true, at);
  EXPECT_FALSE(input().touchBeganOnButton());
  Frame(false, at);
  EXPECT_EQ(tapped->taps, 1);
  button->object().SetActive(false);
  Element(canvas, "Panel", {at.x - 960, at.y - 540}, {400, 400})->AddComponent<Image>();
  Frame(true, at);
  Frame(false, at);
  EXPECT_EQ(tapped->taps, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputFixture, ScreenWorldRoundTripAtTheCorners) {
  struct Case {
    Vec3 cameraAt;
    float size;
    Vec3 bottomLeft, topRight;
  };
  const std::vector<Case> cases = {
      {{0, 0, -10}, 6.75f, {-12, -6.75f, 0}, {12, 6.75f, 0}},
      {{3, -2, -10}, 6.75f, {-9, -8.75f, 0}, {15, 4.75f, 0}},
      {{0, 0, -10}, 3.375f, {-6, -3.375f, 0}, {6, 3.375f, 0}},
  };
  EXPECT_TRUE(Camera::main()->isBuiltIn());  // no camera in the scene yet
  Object* camObj = scene().CreateObject("Main Camera");
  auto* cam = camObj->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  for (const Case& c : cases) {
    camObj->localPosition = c.cameraAt;
    cam->orthographicSize = c.size;
    Vec3 bl = cam->ScreenToWorldPoint({0, 0, 0});
    Vec3 tr = cam->ScreenToWorldPoint({1920, 1080, 0});
    EXPECT_NEAR(bl.x, c.bottomLeft.x, 1e-4f);
    EXPECT_NEAR(bl.y, c.bottomLeft.y, 1e-4f);
    EXPECT_NEAR(tr.x, c.topRight.x, 1e-4f);
    EXPECT_NEAR(tr.y, c.topRight.y, 1e-4f);
    EXPECT_EQ(bl.z, 0);
    for (Vec3 corner : {Vec3{0, 0, 0}, Vec3{1920, 0, 0}, Vec3{0, 1080, 0}, Vec3{1920, 1080, 0}}) {
      Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(corner));
      EXPECT_NEAR(back.x, corner.x, 1e-2f);
      EXPECT_NEAR(back.y, corner.y, 1e-2f);
    }
  }
  cam->SetEnabled(false);
  EXPECT_TRUE(Camera::main()->isBuiltIn());
}

TEST_F(InputFixture, AnchoredRectLayout) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1810, 1030, 100, 40}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1880, 1040}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 100}, {0, 10, 1920, 100}},
      {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {960, 490, 100, 50}},
  };
  Object* canvas = ScreenCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = scene().CreateObject(c.name, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->ScreenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }

  // Nested: a top-left child of a centred 400 x 200 panel.
  Object* panel = Element(canvas, "panel", {0, 0}, {400, 200});
  Object* child = Element(panel, "close", {10, -10}, {50, 50});
  auto* crt = child->GetComponent<RectTransform>();
  crt->anchorMin = crt->anchorMax = crt->pivot = {0, 1};
  ExpectRect(crt->ScreenRect(), 770, 580, 50, 50);
  panel->localScale = {2, 2, 1};  // scaling the panel scales its children about its pivot
  ExpectRect(crt->ScreenRect(), 580, 620, 100, 100);
}

TEST_F(InputFixture, CodePlacedAndWorldSpaceElements) {
  // A bar placed by code at a screen point lands centred there.
  Object* canvas = ScreenCanvas();
  engine.Step();
  Object* bar = scene().CreateObject("bar");
  bar->AddComponent<RectTransform>()->sizeDelta = {80, 10};
  bar->SetParent(canvas);
  bar->SetPosition({300, 400, 0});
  ExpectRect(bar->GetComponent<RectTransform>()->ScreenRect(), 260, 395, 80, 10);

  // An icon under a world-space canvas at 1/100 scale: sizes are hundredths of world units.
  Object* wc = scene().CreateObject("WorldspaceCanvas");
  wc->AddComponent<Canvas>()->SetRenderMode(Canvas::WorldSpace);
  wc->localScale = {0.01f, 0.01f, 1};
  Object* icon = Element(wc, "icon", {0, 0}, {50, 50});
  icon->SetPosition({2, 1, 0});
  ExpectRect(icon->GetComponent<RectTransform>()->ScreenRect(), 960 + 1.75f * 80, 540 + 0.75f * 80, 40, 40);
  ExpectRect(icon->GetComponent<RectTransform>()->CanvasRect(), 1.75f, 0.75f, 0.5f, 0.5f);
}

TEST_F(InputFixture, ScreenCanvasInsideATurningTowerStaysOnTheScreen) {
  // A tower's range circle lives in a screen canvas under the tower; turning and moving the
  // tower must not carry the canvas along.
  Object* tower = scene().CreateObject("tower");
  tower->localPosition = {3, 2, 0};
  Object* canvas = scene().CreateObject("RangeCanvas", tower);
  canvas->AddComponent<Canvas>();
  Object* circle = Element(canvas, "circle", {0, 0}, {200, 200});
  tower->localRotation = 70;
  tower->localPosition = {-4, 1, 0};
  circle->SetPosition({500, 300, 0});
  EXPECT_NEAR(circle->position().x, 500, 1e-3);
  EXPECT_NEAR(circle->position().y, 300, 1e-3);
  ExpectRect(circle->GetComponent<RectTransform>()->ScreenRect(), 400, 200, 200, 200);
}

TEST_F(InputFixture, SliderValueDrivesItsFill) {
  Object* canvas = ScreenCanvas();
  Object* bar = Element(canvas, "health", {0, 0}, {200, 20});
  auto* slider = bar->AddComponent<Slider>();
  Object* fill = Element(bar, "fill", {0, 0}, {0, 0});
  auto* frt = fill->GetComponent<RectTransform>();
  frt->anchorMin.y = 0;  // the fill spans the bar's height; the slider drives its width
  frt->anchorMax.y = 1;
  slider->fillRect = frt;
  slider->minValue = 0;
  slider->maxValue = 400;
  slider->SetValue(100);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  ExpectRect(frt->ScreenRect(), 860, 530, 50, 20);
  slider->SetValue(900);
  EXPECT_FLOAT_EQ(slider->value, 400);
  slider->SetValue(-5);
  EXPECT_FLOAT_EQ(slider->value, 0);
  slider->maxValue = slider->minValue;  // an empty range reads as empty, not NaN
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

TEST_F(InputFixture, InteractableSliderFollowsAFingerThatBeganOnIt) {
  Object* canvas = ScreenCanvas();
  Object* track = Element(canvas, "volume", {0, 0}, {400, 80});  // x 760..1160
  track->AddComponent<Image>();
  auto* slider = track->AddComponent<Slider>();
  slider->maxValue = 100;
  slider->interactable = true;
  Object* handle = Element(track, "handle", {0, 0}, {40, 80});
  handle->AddComponent<Image>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  std::vector<float> heard;
  slider->AddListener([&heard](float v) { heard.push_back(v); });
  engine.Step();

  // A touch beside the bar does nothing, even when it then slides over the bar.
  Frame(true, {700, 540});
  Frame(true, {900, 540});
  Frame(false, {900, 540});
  EXPECT_FLOAT_EQ(slider->value, 0);
  // Began on the bar: the value jumps to the finger, follows it off the bar's ends (clamped) and
  // stays where the finger lifts.
  Frame(true, {860, 540});
  EXPECT_FLOAT_EQ(slider->value, 25);
  EXPECT_TRUE(slider->dragging());
  Frame(true, {1300, 700});
  EXPECT_FLOAT_EQ(slider->value, 100);
  Frame(false, {1060, 500});
  EXPECT_FLOAT_EQ(slider->value, 75);
  EXPECT_FALSE(slider->dragging());
  EXPECT_EQ(heard, (std::vector<float>{25, 100, 75}));
  ExpectRect(handle->GetComponent<RectTransform>()->ScreenRect(), 1040, 500, 40, 80);  // the handle sits at 75 %
  Frame(false, {760, 540});  // moving with no touch changes nothing
  EXPECT_FLOAT_EQ(slider->value, 75);

  // Began on the handle (a child) drags too; a panel drawn above the bar shields it.
  Frame(true, {1060, 540});
  Frame(true, {760, 540});
  Frame(false, {760, 540});
  EXPECT_FLOAT_EQ(slider->value, 0);
  Object* cover = Element(ScreenCanvas(1), "cover", {0, 0}, {1920, 1080});
  cover->AddComponent<Image>();
  engine.Step();
  Frame(true, {960, 540});
  Frame(false, {960, 540});
  EXPECT_FLOAT_EQ(slider->value, 0);
  // A display bar (not interactable) never moves under a finger.
  cover->SetActive(false);
  slider->interactable = false;
  Frame(true, {960, 540});
  Frame(false, {960, 540});
  EXPECT_FLOAT_EQ(slider->value, 0);
}

TEST_F(InputFixture, ToggleFlipsOnEachClickAndShowsItsGraphic) {
  Object* canvas = ScreenCanvas();
  Object* sw = Element(canvas, "switch", {0, 0}, {200, 80});
  sw->AddComponent<Button>();
  auto* toggle = sw->AddComponent<Toggle>();
  Object* check = Element(sw, "check", {0, 0}, {30, 30});
  toggle->graphic = check;
  std::vector<bool> heard;
  toggle->AddListener([&heard](bool on) { heard.push_back(on); });
  engine.Step();
  EXPECT_FALSE(check->activeSelf());  // off from the start: the check is hidden
  for (bool expected : {true, false, true}) {
    Frame(true, Screen({0, 0}));
    Frame(false, Screen({0, 0}));
    EXPECT_EQ(toggle->isOn, expected);
    EXPECT_EQ(check->activeSelf(), expected);
  }
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
  toggle->isOn = false;  // written by code: shown by the next frame, nobody told
  engine.Step();
  EXPECT_FALSE(check->activeSelf());
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace td
