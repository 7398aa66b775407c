/*
 * Places UI objects on the screen, decides which one a touch reaches, and runs buttons, sliders
 * and toggles. An object's rect is worked out by walking up to its outermost canvas and applying
 * anchors, pivot and scale level by level on the way back down; a world-space canvas then goes
 * through the camera. Drawing order and touch order come from the same two lists, touches reading
 * them backwards so that what is drawn last is hit first. A toggle has no touch code of its own
 * and listens to the button beside it, while a slider follows the finger itself in Update.
 */
#include "engine/ui/ui.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace td {

namespace {

// One UI object in its canvas's space: where its pivot is, how big one of its local units is,
// and its rect around the pivot in local units.
struct Frame {
  Vec2 origin;
  Vec2 scale{1, 1};
  // A local point p lies at origin + scale * p in canvas space.
  Rect local;
};

// The origin is the screen centre, so the left edge comes out at kScreenWidth / 2 - kScreenWidth /
// 2 = 0 and canvas units are pixels.
Frame ScreenFrame() {
  return {{kScreenWidth / 2, kScreenHeight / 2}, {1, 1}, {-kScreenWidth / 2, -kScreenHeight / 2, kScreenWidth, kScreenHeight}};
}

// The layout values of an object; plain objects inside a canvas stretch over their parent.
struct Layout {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, anchoredPosition, sizeDelta, pivot{0.5f, 0.5f};
};

Layout LayoutOf(const Object& o) {
  Layout l;
  if (const auto* rt = o.GetComponent<RectTransform>()) {
    l.anchorMin = rt->anchorMin;
    l.anchorMax = rt->anchorMax;
    l.anchoredPosition = rt->anchoredPosition;
    l.sizeDelta = rt->sizeDelta;
    l.pivot = rt->pivot;
  }
  return l;
}

// The pivot becomes local (0, 0). A 100 x 40 rect with pivot (0.25, 0.5) starts at (-25, -20) and
// reaches x = 75.
Rect AroundPivot(Vec2 size, Vec2 pivot) { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }

// Recurses up to root, whose frame is taken from the screen or from its world transform. With a
// null root (no canvas above) the climb ends at the parentless object, which is laid out against
// the screen.
Frame FrameOf(const Object& o, const Object* root, bool worldRoot) {
  if (&o == root) {
    if (!worldRoot) return ScreenFrame();
    Layout l = LayoutOf(o);
    Vec3 p = o.position();
    Vec3 s = o.lossyScale();
    // A world-space canvas without a RectTransform has no area of its own.
    Vec2 size = o.GetComponent<RectTransform>() ? l.sizeDelta : Vec2{};
    return {{p.x, p.y}, {s.x, s.y}, AroundPivot(size, l.pivot)};
  }
  // Everything below is measured in the parent's local units, so the parent's frame has to be
  // complete first.
  Frame parent = o.parent() ? FrameOf(*o.parent(), root, worldRoot) : ScreenFrame();
  Layout l = LayoutOf(o);
  const Rect& P = parent.local;
  // The anchor point is picked between the two anchors by the pivot. With a parent 200 wide
  // starting at x = -100, anchors 0.5 to 1 and pivot 0.5, ref.x is -100 + 200 * 0.75 = 50.
  Vec2 ref{P.x + P.width * Lerp(l.anchorMin.x, l.anchorMax.x, l.pivot.x),
           P.y + P.height * Lerp(l.anchorMin.y, l.anchorMax.y, l.pivot.y)};
  // sizeDelta is added to the span between the anchors. In the same example a sizeDelta.x of -20
  // gives 200 * 0.5 - 20 = 80, so the object covers 10 to 90 of the parent's right half. Equal
  // anchors leave sizeDelta as the whole size.
  Vec2 size{P.width * (l.anchorMax.x - l.anchorMin.x) + l.sizeDelta.x,
            P.height * (l.anchorMax.y - l.anchorMin.y) + l.sizeDelta.y};
  Vec2 offset{ref.x + l.anchoredPosition.x + o.localPosition.x, ref.y + l.anchoredPosition.y + o.localPosition.y};
  Frame f;
  // The offset is scaled by the parent only. The object's own localScale affects its rect and its
  // children, not where its pivot lands.
  f.origin = {parent.origin.x + parent.scale.x * offset.x, parent.origin.y + parent.scale.y * offset.y};
  f.scale = {parent.scale.x * o.localScale.x, parent.scale.y * o.localScale.y};
  f.local = AroundPivot(size, l.pivot);
  return f;
}

// A negative scale swaps the edges, hence min and abs: origin 10, scale -1 and local -5 to 15 give
// edges 15 and -5, returned as x = -5 with width 20.
Rect ToCanvas(const Frame& f) {
  float x0 = f.origin.x + f.scale.x * f.local.xMin(), x1 = f.origin.x + f.scale.x * f.local.xMax();
  float y0 = f.origin.y + f.scale.y * f.local.yMin(), y1 = f.origin.y + f.scale.y * f.local.yMax();
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Camera* CameraFor(const Object& o) { return o.scene() ? Camera::MainOf(*o.scene()) : Camera::main(); }

struct Placed {
  Frame frame;
  const Canvas* canvas = nullptr;
};

// An object without a canvas is treated as screen-space.
Placed Place(const Object& o) {
  const Canvas* c = Canvas::Of(o);
  bool world = c && c->isWorldSpace();
  return {FrameOf(o, c ? &c->object() : nullptr, world), c};
}

std::string PathOf(const Object& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name;
}

// Parents come before children and siblings keep their order. The first object is added without a
// check, so the caller must know that it is active.
void CollectActive(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (Object* c : o.children())
    if (c->activeSelf()) CollectActive(*c, out);
}

// An enabled button counts even when it is not interactable, so it still shields what lies under
// it.
bool CatchesTouches(const Object& o) {
  for (const auto& b : o.behaviours()) {
    if (!b->enabled()) continue;
    if (dynamic_cast<const Button*>(b.get())) return true;
    if (auto* img = dynamic_cast<const Image*>(b.get()); img && img->raycastTarget) return true;
  }
  return false;
}

Button* EnabledButtonOn(const Object& o) {
  for (Button* b : o.GetComponents<Button>())
    if (b->enabled()) return b;
  return nullptr;
}

}  // namespace

// ---- RectTransform -----------------------------------------------------------------------

Rect RectTransform::CanvasRect() const { return ToCanvas(Place(object()).frame); }

Rect RectTransform::ScreenRect() const { return PlaceUi(object()).screenRect; }

UiPlacement PlaceUi(const Object& o) {
  Placed p = Place(o);
  Rect r = ToCanvas(p.frame);
  UiPlacement out;
  out.rotation = o.rotation();
  // Screen-space canvas units are already pixels, so no camera is needed on this path.
  if (!p.canvas || !p.canvas->isWorldSpace()) {
    out.screenRect = r;
    out.pixelScale = std::abs(p.frame.scale.y);
    return out;
  }
  const Camera* cam = CameraFor(o);
  // Two opposite corners are projected and then put in order again, since projection may swap
  // which one is smaller.
  Vec3 a = cam->WorldToScreenPoint({r.xMin(), r.yMin(), 0});
  Vec3 b = cam->WorldToScreenPoint({r.xMax(), r.yMax(), 0});
  out.screenRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  out.pixelScale = std::abs(p.frame.scale.y) * cam->pixelsPerUnit();
  return out;
}

// ---- Canvas ------------------------------------------------------------------------------

Canvas* Canvas::Of(const Object& o) {
  // The walk does not stop at the first canvas: a later find replaces it, so the outermost one
  // wins and a nested canvas is laid out as an ordinary object.
  Canvas* found = nullptr;
  for (const Object* p = &o; p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) found = c;
  return found;
}

void Canvas::Awake() {
  if (!isWorldSpace()) DriveToScreen();
}

void Canvas::DriveToScreen() {
  // A screen-space canvas is driven by the screen: its children's positions are screen pixels.
  if (driven_ || Canvas::Of(object()) != this) return;
  Object& o = object();
  // Saved before being overwritten, for SetRenderMode to put back. The driven_ test above keeps a
  // second call from saving the screen values over these.
  undrivenPosition_ = o.localPosition;
  undrivenRotation_ = o.localRotation;
  undrivenScale_ = o.localScale;
  driven_ = true;
  // Pinned to the screen, whatever its parents do (a canvas inside a turning tower).
  o.SetTransformRoot(true);
  o.localPosition = {kScreenWidth / 2, kScreenHeight / 2, 0};
  o.localRotation = 0;
  o.localScale = {1, 1, 1};
}

void Canvas::SetRenderMode(int mode) {
  renderMode = mode;
  if (!isWorldSpace()) {
    // A canvas that is inactive or disabled only has its mode recorded by this call.
    if (isActiveAndEnabled()) DriveToScreen();
    return;
  }
  // Only a canvas that was driven has saved values; without this test a canvas already in world
  // space would be moved to the unset ones.
  if (!driven_) return;
  driven_ = false;
  object().SetTransformRoot(false);
  object().localPosition = undrivenPosition_;
  object().localRotation = undrivenRotation_;
  object().localScale = undrivenScale_;
}

// Nested canvases are left out because their objects are already collected with the outermost one.
std::vector<Canvas*> CanvasesInDrawOrder(Scene& scene) {
  std::vector<Canvas*> out;
  for (Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->enabled() && Canvas::Of(c->object()) == c) out.push_back(c);
  // World-space canvases go first, under the screen-space ones, whatever their sortingOrder: world
  // 5, screen 0 and screen -1 end up as world 5, screen -1, screen 0. The stable sort keeps ties
  // in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->isWorldSpace() != b->isWorldSpace()) return a->isWorldSpace();
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

std::vector<Object*> UiObjectsInDrawOrder(Canvas& canvas) {
  std::vector<Object*> out;
  if (canvas.object().activeInHierarchy()) CollectActive(canvas.object(), out);
  return out;
}

namespace {
// Both pointers are set, or both are null when nothing was hit.
struct Catcher {
  Object* object = nullptr;
  const Canvas* canvas = nullptr;
};

// Walks canvases and their objects from last drawn to first and returns the first hit.
Catcher TopCatcher(Scene& scene, Vec2 screenPoint) {
  std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    std::vector<Object*> objs = UiObjectsInDrawOrder(**c);
    for (auto o = objs.rbegin(); o != objs.rend(); ++o)
      if (CatchesTouches(**o) && PlaceUi(**o).screenRect.Contains(screenPoint)) return {*o, *c};
  }
  return {};
}
}  // namespace

Button* ButtonAt(Scene& scene, Vec2 screenPoint) {
  Catcher top = TopCatcher(scene, screenPoint);
  // The topmost catcher decides: its button, or nothing when it shields what is below.
  for (const Object* p = top.object; p; p = p->parent()) {
    // A disabled button is passed over and the climb goes on, but an enabled one that cannot be
    // clicked ends it with null. This lets a touch on a label or icon reach the button it sits in.
    if (Button* b = EnabledButtonOn(*p)) return b->canClick() ? b : nullptr;
    // The climb ends at the canvas, so a button on an object above it is not found. With no
    // catcher the loop never starts and the null canvas is not read.
    if (p == &top.canvas->object()) break;
  }
  return nullptr;
}

Object* TouchCatcherAt(Scene& scene, Vec2 screenPoint) { return TopCatcher(scene, screenPoint).object; }

// ---- Button ------------------------------------------------------------------------------

bool Button::canClick() const { return interactable && enabled() && object().activeInHierarchy(); }

namespace {
// The component a click target calls, or null with the field at fault and why.
Behaviour* ClickComponent(const ClickTarget& t, const char*& field, std::string& why) {
  Object* target = t.target.get();
  if (!target) {
    field = "target";
    why = "the target object is missing";
    return nullptr;
  }
  std::vector<std::string> names;
  for (const auto& b : target->behaviours()) {
    if (b->TypeName() != t.component) {
      names.push_back(b->TypeName());
      continue;
    }
    // Only the first component of the named type is considered; if it lacks the method, a second
    // one of that type is not tried.
    if (b->Methods().Find(t.method)) return b.get();
    std::vector<std::string> methods;
    for (const auto& m : b->Methods().methods) methods.push_back(m.name);
    std::string hint = ClosestName(t.method, methods);
    field = "method";
    why = t.component + " has no method \"" + t.method + "\"" + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)");
    return nullptr;
  }
  std::string hint = ClosestName(t.component, names);
  field = "component";
  why = "\"" + target->name + "\" has no component \"" + t.component + "\"" +
        (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)");
  return nullptr;
}
}  // namespace

// Targets from the data run before listeners added in code. Whether the button can be clicked is
// asked once, so an action that disables it does not hold back the rest, and a missing target is
// reported without stopping the others.
void Button::Click() {
  if (!canClick()) return;
  // Copies: an action may change this button's targets or listeners.
  std::vector<ClickTarget> targets = onClick;
  std::vector<std::function<void()>> listeners = listeners_;
  for (size_t i = 0; i < targets.size(); ++i) {
    const char* field = "";
    std::string why;
    if (Behaviour* comp = ClickComponent(targets[i], field, why)) {
      comp->CallMethod(targets[i].method);
      continue;
    }
    // The loader refuses such targets; one can still go missing while the game runs.
    std::fprintf(stderr, "button \"%s\": onClick[%zu]: %s\n", PathOf(object()).c_str(), i, why.c_str());
  }
  for (auto& l : listeners) l();
}

// Uses the same lookup as Click. A wrong method in the third target is reported under
// "onClick[2].method".
void Button::ValidateData(std::vector<DataProblem>& problems) const {
  for (size_t i = 0; i < onClick.size(); ++i) {
    const char* field = "";
    std::string why;
    if (!ClickComponent(onClick[i], field, why))
      problems.push_back({"onClick[" + std::to_string(i) + "]." + field, why});
  }
}

// ---- Slider ------------------------------------------------------------------------------

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0;
  // Also holds for a reversed range: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
  return Clamp((value - minValue) / (maxValue - minValue), 0, 1);
}

// The limits are sorted because minValue may be the larger one. Listeners are not called from
// here, only when a finger moves the value.
void Slider::SetValue(float v) {
  value = Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  UpdateFill();
}

// Moves anchors only, along the slider's axis, so the layout does the rest and the other axis
// keeps its settings. At n = 0.25 a RightToLeft fill spans 0.75 to 1.
void Slider::UpdateFill() {
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    switch (direction) {
      case RightToLeft: fill->anchorMin.x = 1 - n; fill->anchorMax.x = 1; break;
      case BottomToTop: fill->anchorMin.y = 0; fill->anchorMax.y = n; break;
      case TopToBottom: fill->anchorMin.y = 1 - n; fill->anchorMax.y = 1; break;
      default: fill->anchorMin.x = 0; fill->anchorMax.x = n; break;
    }
  }
  // Both anchors meet at one point, so the handle keeps its sizeDelta along this axis while it
  // moves.
  if (RectTransform* handle = handleRect.get()) {
    switch (direction) {
      case RightToLeft: handle->anchorMin.x = handle->anchorMax.x = 1 - n; break;
      case BottomToTop: handle->anchorMin.y = handle->anchorMax.y = n; break;
      case TopToBottom: handle->anchorMin.y = handle->anchorMax.y = 1 - n; break;
      default: handle->anchorMin.x = handle->anchorMax.x = n; break;
    }
  }
}

void Slider::Update() {
  if (!interactable) return;
  Input& input = engine().input();
  if (input.touchCount() == 0) {
    dragging_ = false;
    return;
  }
  const Touch& touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    dragging_ = false;
    // The drag starts only if the topmost catcher is this object or lies inside it. After that the
    // finger may leave the slider without ending the drag.
    for (const Object* p = TouchCatcherAt(*object().scene(), touch.position); p; p = p->parent())
      if (p == &object()) dragging_ = true;
  }
  if (!dragging_) return;
  // A cancelled touch ends the drag without moving the value, while an ended one still applies its
  // last position below.
  if (touch.phase == TouchPhase::Canceled) {
    dragging_ = false;
    return;
  }
  FollowFinger(touch.position);
  if (touch.phase == TouchPhase::Ended) dragging_ = false;
}

// Turns the finger's place along the rect into a value. With a rect from x = 100 to 300 and a
// touch at 150, n is 0.25, or 0.75 for RightToLeft. A rect without extent gives 0, hence minValue.
void Slider::FollowFinger(Vec2 screenPoint) {
  Rect r = PlaceUi(object()).screenRect;
  float n = 0;
  switch (direction) {
    case RightToLeft: n = r.width > 0 ? (r.xMax() - screenPoint.x) / r.width : 0; break;
    case BottomToTop: n = r.height > 0 ? (screenPoint.y - r.yMin()) / r.height : 0; break;
    case TopToBottom: n = r.height > 0 ? (r.yMax() - screenPoint.y) / r.height : 0; break;
    default: n = r.width > 0 ? (screenPoint.x - r.xMin()) / r.width : 0; break;
  }
  float before = value;
  SetValue(Lerp(minValue, maxValue, Clamp(n, 0, 1)));
  // A resting finger arrives here each frame, so listeners hear only of real changes.
  if (value == before) return;
  // A copy: a listener may add listeners.
  std::vector<std::function<void(float)>> listeners = listeners_;
  for (auto& l : listeners) l(value);
}

// ---- Toggle ------------------------------------------------------------------------------

void Toggle::Start() {
  UpdateGraphic();
  Button* button = GetComponent<Button>();
  // A second listener would flip the toggle twice per click and leave it as it was.
  if (!button || hooked_) return;
  hooked_ = true;
  // The button holds this listener, so the toggle is looked up through a Ref on each click instead
  // of being kept as a raw pointer.
  Ref<Toggle> self(this);
  button->AddListener([self] {
    if (Toggle* t = self.get()) t->Flip();
  });
}

void Toggle::Flip() {
  isOn = !isOn;
  UpdateGraphic();
  // Copied so that a listener may add others. The graphic already shows the new state when they
  // run.
  std::vector<std::function<void(bool)>> listeners = listeners_;
  for (auto& l : listeners) l(isOn);
}

void Toggle::UpdateGraphic() {
  if (Object* g = graphic.get(); g && g->activeSelf() != isOn) g->SetActive(isOn);
}

// These tables name the reflected fields. Run-time state such as driven_, dragging_, hooked_ and
// the listeners is not listed.
TD_FIELDS_OF(RectTransform, Behaviour)
  TD_FIELD(anchorMin) TD_FIELD(anchorMax) TD_FIELD(anchoredPosition) TD_FIELD(sizeDelta)
  TD_FIELD(pivot)
TD_FIELDS_END

TD_FIELDS_OF(Canvas, Behaviour)
  TD_FIELD(renderMode) TD_FIELD(sortingOrder)
TD_FIELDS_END

TD_RECORD_OF(ClickTarget)
  TD_FIELD(target) TD_FIELD(component) TD_FIELD(method)
TD_FIELDS_END

TD_FIELDS_OF(Button, Behaviour)
  TD_FIELD(interactable) TD_FIELD(onClick) TD_FIELD(sprite) TD_FIELD(color)
TD_FIELDS_END

TD_FIELDS_OF(Text, Behaviour)
  TD_FIELD(text) TD_FIELD(fontSize) TD_FIELD(color) TD_FIELD(alignment)
TD_FIELDS_END

TD_FIELDS_OF(Image, Behaviour)
  TD_FIELD(sprite) TD_FIELD(color) TD_FIELD(fillAmount) TD_FIELD(raycastTarget)
  TD_FIELD(preserveAspect)
TD_FIELDS_END

TD_FIELDS_OF(Slider, Behaviour)
  TD_FIELD(minValue) TD_FIELD(maxValue) TD_FIELD(value) TD_FIELD(direction) TD_FIELD(fillRect)
  TD_FIELD(handleRect) TD_FIELD(interactable)
TD_FIELDS_END

TD_FIELDS_OF(Toggle, Behaviour)
  TD_FIELD(isOn) TD_FIELD(graphic)
TD_FIELDS_END

}  // namespace td
