#pragma once
// Canvases, anchored rect layout and the controls: Button, Text, Image, Slider. Panels are
// ordinary objects shown and hidden with SetActive.
//
// Layout: every UI object sits inside its parent's rect by its anchors. Its pivot lands at the
// anchor point plus anchoredPosition plus its transform's local offset, so both data-authored
// layouts (anchors and anchoredPosition) and code that moves an element with SetPosition (an
// energy bar following a tower, an icon placed under a world-space canvas) work. A screen-space
// canvas covers the 1920 x 1080 reference screen and keeps its object at the screen centre, so
// positions of its children are screen pixels. A world-space canvas's sizes are world units at
// the canvas object's transform.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace td {

class Scene;
class Canvas;

// An axis-aligned rectangle; x, y is its bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // The rect on the reference screen, in screen pixels (through the main camera for a
  // world-space canvas).
  Rect ScreenRect() const;
  // The rect in its canvas's space: screen pixels, or world units for a world-space canvas.
  Rect CanvasRect() const;

  TD_REFLECT(RectTransform)
};

class Canvas : public Behaviour {
 public:
  enum RenderMode { ScreenSpace = 0, WorldSpace = 1 };
  int renderMode = ScreenSpace;
  int sortingOrder = 0;

  bool isWorldSpace() const { return renderMode == WorldSpace; }
  // For canvases made in code (data sets renderMode before Awake): a screen-space canvas
  // places its object at the screen centre; turning it into a world-space one puts the object
  // back where it was.
  void SetRenderMode(int mode);
  // The canvas a UI object belongs to: the outermost canvas among its parents (or itself).
  static Canvas* Of(const Object& o);
  void Awake() override;

  TD_REFLECT(Canvas)

 private:
  void DriveToScreen();
  bool driven_ = false;
  Vec3 undrivenPosition_;
  float undrivenRotation_ = 0;
  Vec3 undrivenScale_{1, 1, 1};
};

// A data-configured click action: calls the named method (see TD_METHODS) of the named component
// on the target object.
struct ClickTarget {
  Ref<Object> target;
  std::string component;
  std::string method;
  TD_REFLECT_RECORD(ClickTarget)
};

class Button : public Behaviour {
 public:
  bool interactable = true;
  std::vector<ClickTarget> onClick;
  SpriteRef sprite;  // drawn when set
  Color color;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // The data targets, then the code listeners; nothing while not interactable, disabled or hidden.
  // A target whose object is gone by then is reported and skipped.
  void Click();
  bool canClick() const;
  // Every data target names an existing object, a component of it and a method of that component.
  void ValidateData(std::vector<DataProblem>& problems) const override;

  TD_REFLECT(Button)

 private:
  std::vector<std::function<void()>> listeners_;
};

class Text : public Behaviour {
 public:
  enum Alignment { Left = 0, Center = 1, Right = 2 };
  std::string text;
  float fontSize = 32;
  Color color;
  int alignment = Left;

  TD_REFLECT(Text)
};

class Image : public Behaviour {
 public:
  SpriteRef sprite;
  Color color;
  float fillAmount = 1;  // the shown part, from the left
  bool raycastTarget = true;  // blocks touches from reaching buttons under it
  bool preserveAspect = false;  // the picture keeps its own shape, centred in the rect

  TD_REFLECT(Image)
};

// A bar between minValue and maxValue. When fillRect is set its anchors follow the value, so the
// fill image grows from the start edge; a handleRect sits at the value.
// An interactable slider follows a finger: a touch that begins on it (its own rect, or a child that
// catches touches, as the topmost catcher under the finger) moves the value to the finger along
// its direction until the touch ends.
class Slider : public Behaviour {
 public:
  enum Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  float minValue = 0, maxValue = 1, value = 0;
  int direction = LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  bool interactable = false;

  void SetValue(float v);  // clamped to [minValue, maxValue]
  float normalizedValue() const;
  // Moves the fill to the current value (also done every frame and before drawing, so code that
  // writes `value` directly is shown too).
  void UpdateFill();
  bool dragging() const { return dragging_; }
  // Called with the new value whenever a finger moves it (not when code sets it).
  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  void Start() override { UpdateFill(); }
  void Update() override;
  void LateUpdate() override { UpdateFill(); }
  void OnDisable() override { dragging_ = false; }

  TD_REFLECT(Slider)

 private:
  void FollowFinger(Vec2 screenPoint);
  bool dragging_ = false;
  std::vector<std::function<void(float)>> listeners_;
};

// An on / off switch worked by the Button on its object: each click flips it. `graphic` (a check
// mark, a lit knob) is shown while it is on.
class Toggle : public Behaviour {
 public:
  bool isOn = false;
  Ref<Object> graphic;

  // Called with the new state after a click flips it (not when code sets isOn).
  void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
  void Flip();
  // Shows the graphic for the current state (also done every frame, so code may write isOn).
  void UpdateGraphic();

  void Start() override;
  void LateUpdate() override { UpdateGraphic(); }

  TD_REFLECT(Toggle)

 private:
  std::vector<std::function<void(bool)>> listeners_;
  bool hooked_ = false;
};

// Where a UI object is drawn: its screen rect, how many screen pixels one unit of its own space
// covers (font sizes scale by it), and its rotation.
struct UiPlacement {
  Rect screenRect;
  float pixelScale = 1;
  float rotation = 0;
};
UiPlacement PlaceUi(const Object& o);

// Canvases that are drawn, back to front: world-space ones, then screen-space ones, each group by
// sortingOrder and then creation order. Nested canvases belong to their outer canvas.
std::vector<Canvas*> CanvasesInDrawOrder(Scene& scene);
// The objects of a canvas that are active, in drawing order (a parent before its children,
// children in sibling order), the canvas object first.
std::vector<Object*> UiObjectsInDrawOrder(Canvas& canvas);

// The topmost UI element under a screen point that catches touches (an enabled Button, or an
// Image with raycastTarget), resolved to the Button it belongs to (on it or on a parent). Null
// when nothing is hit, when the element belongs to no button, or when that button cannot be
// clicked: a panel's background image shields the buttons behind it.
Button* ButtonAt(Scene& scene, Vec2 screenPoint);
// The topmost UI object under a screen point that catches touches, or null.
Object* TouchCatcherAt(Scene& scene, Vec2 screenPoint);

}  // namespace td
